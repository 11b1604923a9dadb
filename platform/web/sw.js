// The service worker: keeps this build of the game for offline play. The build
// writes its version below; a new build is a new worker with a new cache.
//
// At every moment one build is whole in the cache: an update's worker fills its
// own cache completely while it installs (packs are named by their checksum, so
// those an older build has are copied, not downloaded again), waits until the
// page says it may take over, and only then deletes the older caches. A first
// visit's worker takes over at once; the page hands it what it downloads.
'use strict';
const VERSION = '@VERSION@';
// Every file of the build, relative to this worker.
const FILES = @FILES@;
const CACHE = `dressup-${VERSION}`;
const PREFIX = 'dressup-';
// Downloads at the same time while an update installs.
const PARALLEL = 3;

// The cache key: this origin's path without the query (the page's test
// parameters and the loader's ?fresh retries all mean the same file).
function keyOf(url) {
  const u = new URL(url);
  return u.origin + (u.pathname.endsWith('/') ? u.pathname + 'index.html' : u.pathname);
}
const absolute = (url) => new URL(url, self.registration.scope).href;
const KEYS = new Set(FILES.map((url) => keyOf(absolute(url))));
// Named by their bytes: the same name in an older build's cache is the same file.
const byContent = (url) => /^packs\/[^/]+\.[0-9a-f]{8}\.bin$/.test(url);

async function olderCaches() {
  return (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE);
}

async function complete() {
  const cache = await caches.open(CACHE);
  for (const key of KEYS) if (!(await cache.match(key))) return false;
  return true;
}

async function dropOlder() {
  await Promise.all((await olderCaches()).map((k) => caches.delete(k)));
}

// A newer build on the server would mix its files into this build's cache.
async function stillCurrent() {
  const response = await fetch(absolute('sw.js'), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`sw.js: HTTP ${response.status}`);
  if (!(await response.text()).includes(JSON.stringify(VERSION))) throw new Error('a newer build is on the server');
}

// Every file of this build that is not kept yet: copied from an older cache when
// its name says it is the same, otherwise from the network (revalidated, so the
// browser's HTTP cache saves what is unchanged). Throws when one cannot be had.
async function fill() {
  const cache = await caches.open(CACHE);
  const older = await Promise.all((await olderCaches()).map((k) => caches.open(k)));
  const todo = [];
  for (const url of FILES) if (!(await cache.match(keyOf(absolute(url))))) todo.push(url);
  let next = 0;
  let checked = null; // asked once, before the first download
  const worker = async () => {
    while (next < todo.length) {
      const url = todo[next++];
      const key = keyOf(absolute(url));
      let copy = null;
      if (byContent(url)) for (const o of older) if (!copy) copy = await o.match(key);
      if (copy) {
        await cache.put(key, copy);
        continue;
      }
      await (checked = checked || stillCurrent());
      const response = await fetch(absolute(url), { cache: 'no-cache' });
      if (!response.ok || response.type !== 'basic') throw new Error(`${url}: HTTP ${response.status}`);
      await cache.put(key, response);
    }
  };
  await Promise.all(Array.from({ length: PARALLEL }, worker));
  // and after the last, for a build deployed meanwhile
  if (checked) await stillCurrent();
  if (!(await complete())) throw new Error('incomplete');
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      // Nothing plays from an older build: no reason to wait.
      if (!self.registration.active) {
        await self.skipWaiting();
        return;
      }
      await fill();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      if (await complete()) await dropOlder();
      await self.clients.claim();
    })(),
  );
});

// Answers the page as the bytes arrive and keeps a copy once the whole body is in
// (a copy that fails on the way is simply not kept).
function fromNetwork(event, request, key) {
  let settle;
  event.waitUntil(new Promise((resolve) => (settle = resolve)));
  return fetch(request, { cache: 'no-cache' }).then(
    (response) => {
      if (response.status === 200 && response.type === 'basic' && KEYS.has(key)) {
        const copy = response.clone();
        caches
          .open(CACHE)
          .then((cache) => cache.put(key, copy))
          .catch(() => {})
          .then(settle);
      } else {
        settle();
      }
      return response;
    },
    (error) => {
      settle();
      throw error;
    },
  );
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request.url);
  // sw.js itself goes to the network as the browser asks.
  if (key.endsWith('/sw.js')) return;
  // A retry after a damaged copy (?fresh) skips the cache and replaces the copy.
  if (new URL(request.url).searchParams.has('fresh')) {
    event.respondWith(fromNetwork(event, request, key));
    return;
  }
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key))
      .then((hit) => hit || fromNetwork(event, request, key)),
  );
});

// put: a pack the page has downloaded and checked (before this worker took
// over, so it did not pass here), kept unless kept already.
// keep: the page has everything; keep what is still missing, and answer on the
// port only once the whole build is in.
// activate: the page has all it needs, so a waiting update may take over.
self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data.type === 'put' && typeof data.url === 'string' && data.bytes instanceof Uint8Array) {
    const key = keyOf(absolute(data.url));
    if (!FILES.includes(data.url) || !KEYS.has(key)) return;
    event.waitUntil(
      caches.open(CACHE).then(async (cache) => {
        if (await cache.match(key)) return;
        await cache.put(key, new Response(data.bytes, { headers: { 'Content-Type': 'application/octet-stream' } }));
      }),
    );
    return;
  }
  if (data.type === 'activate') {
    event.waitUntil(self.skipWaiting());
    return;
  }
  if (data.type !== 'keep') return;
  const port = event.ports[0];
  event.waitUntil(
    fill()
      // Never a newer build's cache while it fills: that one drops ours when it takes over.
      .then(() => !self.registration.installing && !self.registration.waiting && dropOlder())
      .then(
        () => port && port.postMessage({ cached: true, version: VERSION }),
        (e) => port && port.postMessage({ cached: false, error: e.message }),
      ),
  );
});
