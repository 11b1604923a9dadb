// The service worker: keeps this build of the game for offline play. The build
// writes its version below; a new build is a new worker with a new cache, and
// the old caches go when it takes over.
'use strict';
const VERSION = '@VERSION@';
// Every file of the build, relative to this worker.
const FILES = @FILES@;
const CACHE = `dressup-${VERSION}`;
const PREFIX = 'dressup-';

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The cache key: this origin's path without the query (the page's test
// parameters and the loader's ?fresh retries all mean the same file).
function keyOf(url) {
  const u = new URL(url);
  return u.origin + (u.pathname.endsWith('/') ? u.pathname + 'index.html' : u.pathname);
}

async function fromNetwork(request, key) {
  const response = await fetch(request, { cache: 'no-cache' });
  if (response.ok && response.type === 'basic') {
    const cache = await caches.open(CACHE);
    await cache.put(key, response.clone());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request.url);
  // sw.js itself goes to the network as the browser asks; a retry after a
  // damaged copy (?fresh) too.
  if (key.endsWith('/sw.js')) return;
  if (new URL(request.url).searchParams.has('fresh')) {
    event.respondWith(fromNetwork(request, key));
    return;
  }
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fromNetwork(request, key)),
  );
});

// A pack the page has downloaded and checked: kept as it is, unless kept already.
// The page has downloaded everything: keep every file of the build that is not
// kept yet (those it asked for before this worker took over come from the
// browser's HTTP cache), then answer on the port.
self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data.type === 'put' && typeof data.url === 'string' && data.bytes instanceof Uint8Array) {
    const key = keyOf(new URL(data.url, self.registration.scope).href);
    if (!FILES.includes(data.url) || new URL(key).origin !== self.location.origin) return;
    event.waitUntil(
      caches.open(CACHE).then(async (cache) => {
        if (await cache.match(key)) return;
        await cache.put(key, new Response(data.bytes, { headers: { 'Content-Type': 'application/octet-stream' } }));
      }),
    );
    return;
  }
  if (data.type !== 'keep') return;
  const port = event.ports[0];
  const base = self.registration.scope;
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) =>
        Promise.all(
          FILES.map(async (url) => {
            const absolute = new URL(url, base);
            if (absolute.origin !== self.location.origin) return;
            const key = keyOf(absolute.href);
            if (await cache.match(key)) return;
            const response = await fetch(absolute.href);
            if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
            await cache.put(key, response);
          }),
        ),
      )
      .then(
        () => port && port.postMessage({ cached: true }),
        (e) => port && port.postMessage({ cached: false, error: e.message }),
      ),
  );
});
