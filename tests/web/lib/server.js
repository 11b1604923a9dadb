'use strict';
// A tiny static file server for the built page: 127.0.0.1 only, a free port
// chosen by the system, and a lifetime after which it closes by itself so a
// crashed test run never leaves it behind. Like an ordinary web server it
// compresses text and wasm (gzip) and lets the browser revalidate what it has
// (ETag, no-cache); it counts what it sends, and a test may stand in front of
// it (`intercept`) to fail, stall or damage a download.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', // streaming compilation insists on it
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.css': 'text/css',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.bin': 'application/octet-stream',
};
// Worth compressing: the program and text. Packs hold WebP and MP3 (already
// compressed) and a few WAVs, which gain about a tenth.
const COMPRESS = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.txt', '.css', '.bin', '.data']);

function mimeType(file) {
  return MIME[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Serves `root`. Resolves to { url, port, close(), stats, intercept }.
// options: port (0 = any free one), host, lifetimeMs (0 = no limit), quiet.
// stats: { bytes, requests: [{ path, status, bytes }] } of everything sent;
// reset with stats.reset(). intercept: null, or (path, req, res) => true when
// it has answered the request itself.
function startServer(root, options = {}) {
  const { port = 0, host = '127.0.0.1', lifetimeMs = 10 * 60 * 1000 } = options;
  const base = path.resolve(root);
  const stats = {
    bytes: 0,
    requests: [],
    reset() {
      this.bytes = 0;
      this.requests = [];
    },
  };
  const gzipped = new Map(); // file -> { mtime, body }
  const handle = { intercept: null };
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad request');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const record = { path: rel, status: 0, bytes: 0 };
    stats.requests.push(record);
    const write = res.write.bind(res);
    const end = res.end.bind(res);
    const count = (chunk) => {
      if (chunk && typeof chunk !== 'function') {
        const n = Buffer.byteLength(chunk);
        stats.bytes += n;
        record.bytes += n;
      }
    };
    res.write = (chunk, ...rest) => (count(chunk), write(chunk, ...rest));
    res.end = (chunk, ...rest) => (count(chunk), (record.status = res.statusCode), end(chunk, ...rest));
    if (handle.intercept && handle.intercept(rel, req, res)) return;
    const file = path.resolve(base, '.' + rel);
    // Nothing outside the served folder.
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end('forbidden');
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
      const headers = { 'Content-Type': mimeType(file), 'Cache-Control': 'no-cache', ETag: etag };
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = null;
      if (COMPRESS.has(path.extname(file).toLowerCase()) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let hit = gzipped.get(file);
        if (!hit || hit.mtime !== st.mtimeMs) {
          hit = { mtime: st.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 6 }) };
          gzipped.set(file, hit);
        }
        body = hit.body;
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body ? body.length : st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else if (body) res.end(body);
      else fs.createReadStream(file).pipe(res);
    });
  });

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const actual = server.address().port;
      let timer = null;
      const close = () =>
        new Promise((done) => {
          if (timer) clearTimeout(timer);
          server.closeAllConnections?.();
          server.close(() => done());
        });
      if (lifetimeMs > 0) {
        timer = setTimeout(close, lifetimeMs);
        timer.unref();
      }
      resolve({
        url: `http://${host}:${actual}/`,
        port: actual,
        close,
        server,
        stats,
        set intercept(fn) {
          handle.intercept = fn;
        },
        get intercept() {
          return handle.intercept;
        },
      });
    });
  });
}

module.exports = { startServer, mimeType };
