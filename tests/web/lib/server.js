'use strict';
// A tiny static file server for the built page: 127.0.0.1 only, a free port
// chosen by the system, and a lifetime after which it closes by itself so a
// crashed test run never leaves it behind.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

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
};

function mimeType(file) {
  return MIME[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// Serves `root`. Resolves to { url, port, close() }.
// options: port (0 = any free one), host, lifetimeMs (0 = no limit), quiet.
function startServer(root, options = {}) {
  const { port = 0, host = '127.0.0.1', lifetimeMs = 10 * 60 * 1000 } = options;
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad request');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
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
      res.writeHead(200, {
        'Content-Type': mimeType(file),
        'Content-Length': st.size,
        'Cache-Control': 'no-store',
      });
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      fs.createReadStream(file).pipe(res);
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
      resolve({ url: `http://${host}:${actual}/`, port: actual, close, server });
    });
  });
}

module.exports = { startServer, mimeType };
