'use strict';
// Keeping the game for offline play: a first visit on a slow phone link (the
// server's own line, shared by the page and its service worker) finishes and
// is kept and plays offline; a broken manifest is never kept, and Try again
// asks for it afresh.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { startServer } = require('./lib/server');
const { FIRST_FRAME, workerFiles, cacheState, wholeIn, offlineVisit } = require('./lib/offline');
const { checkManifest } = require('../../platform/web/loader');

const { SITE, PHONE_VIEWPORT: VIEWPORT, useBrowser } = require('./lib/site');

const shared = useBrowser({ needs: 'assets.json' });

// The DevTools protocol's throttling of the page leaves the service worker's
// own fetches at full speed (and on this Chromium its emulation on the worker
// target has no effect), so the line is the server's: everything it sends, to
// the page and the worker alike, shares 400 kbit/s after a 400 ms round trip.
test('a first visit at 400 kbit/s, 400 ms (page and worker alike) finishes and is kept for offline play', async (t) => {
  const server = await startServer(SITE);
  const context = await shared.browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    const console = web.collectConsole(page);
    server.link = { down: 400e3, rtt: 400 };
    const started = Date.now();
    await page.goto(server.url + '?trace=1', { waitUntil: 'commit' });
    // The gate says how much of the title has come.
    await page.waitForFunction(() => /^Loading\u2026 [1-9]\d? %$/.test(document.getElementById('status').textContent), null, {
      timeout: 60_000,
    });
    await page.locator('#play').click();
    const line = await console.waitFor(/^web: (cached|not cached) for offline play/, { timeout: 240_000 });
    t.diagnostic(`all in and kept after ${Date.now() - started} ms, ${server.stats.bytes} bytes`);
    server.link = null;
    assert.equal(line, 'web: cached for offline play');
    // It took the line's time: the packs went through the slow line too.
    assert.ok(Date.now() - started > (server.stats.bytes * 8 * 1000) / 400e3 * 0.9);
    // Answered as the bytes came: not one pack given up as stalled.
    assert.deepEqual(console.lines.filter((l) => /^web: (retrying|download failed)/.test(l)), []);
    assert.ok(wholeIn(await cacheState(page), workerFiles(SITE)));
    await page.close();
    const offline = await offlineVisit(context, server);
    assert.deepEqual(offline.console.errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('a manifest is checked whole: every broken one is refused with its reason', () => {
  const good = JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8'));
  assert.equal(checkManifest(good), '');
  const broken = (change) => {
    const m = structuredClone(good);
    change(m);
    return m;
  };
  const last = good.files.length - 1;
  const cases = [
    ['not an object', null, /not a manifest/],
    ['no packs', broken((m) => delete m.packs), /not a manifest/],
    ['no files at all', broken((m) => (m.files = [])), /no files/],
    ['a pack without a size', broken((m) => delete m.packs[1].size), /pack 1: bad size/],
    ['a pack from another site', broken((m) => (m.packs[0].url = 'https://example.com/x.bin')), /pack 0: bad url/],
    ['a checksum that is not one', broken((m) => (m.packs[2].crc = 12)), /pack 2: bad checksum/],
    ['a file of no pack', broken((m) => (m.files[last].pack = m.packs.length)), /no such pack/],
    ['a file past its pack', broken((m) => (m.files[0].offset = m.packs[m.files[0].pack].size)), /outside its pack/],
    ['a file written outside /assets', broken((m) => (m.files[3].name = '../index.html')), /file 3: bad name/],
    ['a file twice', broken((m) => m.files.push(m.files[0])), /listed twice/],
    ['a picture of negative width', broken((m) => (m.files.find((f) => f.width).width = -1)), /bad size/],
  ];
  for (const [what, manifest, reason] of cases) assert.match(checkManifest(manifest), reason, what);
});

test('a broken manifest is not kept: the page says so plainly, and Try again asks for it afresh', async () => {
  const server = await startServer(SITE);
  const good = fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8');
  const broken = JSON.parse(good);
  delete broken.packs[1].size; // parses, looks like a manifest, breaks later
  let asked = 0;
  let healed = false;
  server.intercept = (rel, req, res) => {
    if (rel !== '/assets.json') return false;
    asked++;
    res.writeHead(200, { 'Content-Type': 'application/json' }).end(healed ? good : JSON.stringify(broken));
    return true;
  };
  const { context, page, console } = await web.openPage(shared.browser, server.url + '?trace=1&nosw', { viewport: VIEWPORT });
  try {
    await console.waitFor('web: download failed: assets.json (manifest: pack 1: bad size)', { timeout: 30_000 });
    await page.locator('#retry').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#why').innerText(), "The game's file list on the server is damaged.");
    assert.equal(asked, 4, 'each try asks again');
    healed = true;
    await page.locator('#retry').click();
    await console.waitFor(/^web: all files in /, { timeout: 30_000 });
    assert.equal(asked, 5);
    await page.locator('#play').click();
    await console.waitFor(FIRST_FRAME, { timeout: 30_000 });
    assert.deepEqual(console.errors.filter((e) => !/Failed to load resource/.test(e)), []);
    assert.deepEqual(console.lines.filter((l) => /^page error|TypeError/.test(l)), []);
  } finally {
    await context.close();
    await server.close();
  }
});
