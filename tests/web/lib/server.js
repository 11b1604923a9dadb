'use strict';
// A tiny static file server for the built page: 127.0.0.1 only, a free port
// chosen by the system, and a lifetime after which it closes by itself so a
// crashed test run never leaves it behind. Like an ordinary web server it
// compresses text and wasm (gzip, or the pre-built <file>.br beside a file when
// the browser takes brotli) and lets the browser revalidate what it has
// (ETag, no-cache); it counts what it sends, and a test may stand in front of
// it (`intercept`) to fail, stall or damage a download, or slow everything it
// sends to a phone's link (`link`: one shared line for the page and its
// service worker alike).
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Sends `body` over the shared line `link` ({ down: bit/s, rtt: ms }): the
// first byte after one round trip, then slices that each take the line's
// time, so responses at the same time share its bandwidth.
async function sendSlowly(link, res, headers, body) {
  await sleep(link.rtt);
  res.writeHead(200, headers);
  const SLICE = 4096;
  for (let at = 0; at < body.length && !res.destroyed; at += SLICE) {
    const slice = body.subarray(at, at + SLICE);
    const now = Date.now();
    link.freeAt = Math.max(now, link.freeAt || 0) + (slice.length * 8 * 1000) / link.down;
    await sleep(link.freeAt - now);
    res.write(slice);
  }
  res.end();
}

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
  const handle = { intercept: null, link: null };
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
      const accepts = req.headers['accept-encoding'] || '';
      let br = null;
      if (/\bbr\b/.test(accepts)) {
        try {
          const s = fs.statSync(`${file}.br`);
          // Never an older build's copy of a newer file.
          if (s.isFile() && s.mtimeMs >= st.mtimeMs) br = s;
        } catch {
          // none: gzip, or as it is
        }
      }
      if (br) {
        headers.ETag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}-br"`;
        headers['Content-Encoding'] = 'br';
        headers.Vary = 'Accept-Encoding';
        if (req.headers['if-none-match'] === headers.ETag) {
          res.writeHead(304, headers).end();
          return;
        }
        body = fs.readFileSync(`${file}.br`);
      } else if (COMPRESS.has(path.extname(file).toLowerCase()) && /\bgzip\b/.test(accepts)) {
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
      if (handle.link && req.method !== 'HEAD') {
        sendSlowly(handle.link, res, headers, body || fs.readFileSync(file)).catch(() => res.destroy());
        return;
      }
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
        // null, or { down: bit/s, rtt: ms } for everything sent from now on
        set link(value) {
          handle.link = value && { ...value, freeAt: 0 };
        },
      });
    });
  });
}

module.exports = { startServer, mimeType };
