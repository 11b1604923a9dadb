'use strict';
// The game's page on a phone's network: what it downloads before the first
// title frame (and how long that takes when throttled through the DevTools
// protocol), pictures that arrive after their screen, failing, stalled and
// damaged downloads, the second visit with the network off, installability,
// and the gate and end pages.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { startServer } = require('./lib/server');
const { keptVisit } = require('./lib/offline');
const { frameCount, runFrames, tapGame, toDressUp, DRESS_BUTTON, DRESS_2_CELL, EXIT_YES } = require('./lib/game');

const { SITE, FIRST_FRAME, PHONE_VIEWPORT: VIEWPORT, useBrowser } = require('./lib/site');
const manifest = () => JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8'));

const shared = useBrowser({ needs: 'assets.json' });

// A server of its own for each test: several stop it or stand in front of it.
async function withServer(fn) {
  const server = await startServer(SITE);
  try {
    return await fn(server);
  } finally {
    server.intercept = null;
    await server.close();
  }
}

// Opens the page, taps play as soon as the gate shows, waits for the first frame.
async function playAt(server, query = '', options = {}) {
  const session = await web.openPage(shared.browser, server.url + query, { viewport: VIEWPORT, waitUntil: 'commit', ...options });
  await session.page.locator('#play').click();
  const line = await session.console.waitFor(FIRST_FRAME, { timeout: 60_000 });
  return { ...session, firstFrameMs: Number(FIRST_FRAME.exec(line)[1]) };
}

// The way to the dress-up screen and a dress on the model, by its trace.
async function dressAModel(page, console) {
  await toDressUp(page, console);
  await runFrames(page, 130);
  const from = console.mark();
  await tapGame(page, ...DRESS_BUTTON);
  await runFrames(page, 2);
  await tapGame(page, ...DRESS_2_CELL);
  await console.waitFor(/^\d+ texture load dress_002\.png$/, { from });
  await runFrames(page, 10);
}

test('before the first title frame: the program and the title files only; throttled times', async (t) => {
  const limit = 1.2e6;
  const profiles = [
    { name: 'unthrottled' },
    { name: '9 Mbit/s, 150 ms', down: 9e6, rtt: 150 },
    { name: '1.6 Mbit/s, 300 ms', down: 1.6e6, rtt: 300 },
  ];
  const title = manifest().packs.filter((p) => p.group === 'title');
  for (const profile of profiles) {
    await withServer(async (server) => {
      const prepare = async (context, page) => {
        if (!profile.down) return;
        // On the game's origin first: the navigation from about:blank changes the
        // page's process, and the emulation would stay with the old one.
        await page.goto(server.url + 'app.webmanifest');
        server.stats.reset();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false,
          latency: profile.rtt,
          downloadThroughput: profile.down / 8,
          uploadThroughput: profile.down / 8,
        });
      };
      // What was sent up to the first request for a later screen's files (they
      // are asked for once the title is on screen).
      const titleUrls = new Set(title.map((p) => `/${p.url}`));
      let before = null;
      server.intercept = (rel, req, res) => {
        // (asked for by the first, throttle-setting page)
        if (rel === '/favicon.ico') return res.writeHead(204).end(), true;
        if (!before && rel.startsWith('/packs/') && !titleUrls.has(rel)) {
          before = { bytes: server.stats.bytes, requests: server.stats.requests.slice(0, -1) };
        }
        return false;
      };
      // Throttled runs without the service worker: its own requests would not be
      // throttled (it proxies them unchanged on a first visit).
      const query = profile.down ? '?trace=1&nosw' : '?trace=1';
      const { context, console, firstFrameMs } = await playAt(server, query, { prepare, answerOffMachine: false });
      try {
        // Wait for the first request for a later screen's files.
        for (let waited = 0; !before && waited < 60_000; waited += 50) await new Promise((r) => setTimeout(r, 50));
        assert.ok(before, `${profile.name}: the later screens' files were never asked for`);
        const { bytes, requests } = before;
        const packs = requests.filter((r) => r.path.startsWith('/packs/')).map((r) => r.path);
        t.diagnostic(`${profile.name}: first title frame at ${firstFrameMs} ms, ${bytes} bytes sent before it`);
        assert.ok(bytes <= limit, `${profile.name}: ${bytes} bytes before the first title frame`);
        // The title's packs, nothing of the later screens.
        assert.deepEqual(packs.sort(), title.map((p) => `/${p.url}`).sort(), profile.name);
        if (!profile.down) {
          await console.waitFor('web: cached for offline play', { timeout: 60_000 });
          t.diagnostic(`whole run: ${server.stats.bytes} bytes sent`);
          // Everything once: the packs, the program and the page (the service
          // worker keeps what the page handed it, and revalidates the rest).
          const once = manifest().packs.reduce((n, p) => n + p.size, 0) + 700e3;
          assert.ok(server.stats.bytes <= once, `whole run ${server.stats.bytes} bytes, more than ${once}`);
          // And all of it within what a phone's first visit should cost; the page
          // workers' picture decoder on a budget of its own.
          const decoder = server.stats.requests
            .filter((r) => /^\/(picture_decoder\.(js|wasm)|decode_worker\.js)$/.test(r.path))
            .reduce((n, r) => n + r.bytes, 0);
          assert.ok(decoder > 0 && decoder <= 60e3, `the picture decoder: ${decoder} bytes`);
          const rest = server.stats.bytes - decoder;
          assert.ok(rest <= 3e6, `whole run ${rest} bytes besides the picture decoder, more than 3,000,000`);
        }
        assert.deepEqual(console.errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('pictures that arrive after their screen: sizes and trace as usual, a ring until they are in', async () => {
  await withServer(async (server) => {
    // The dress-up screen's own packs are held back until released.
    let release;
    const released = new Promise((resolve) => (release = resolve));
    const held = new Set(manifest().packs.filter((p) => p.group === 'dressup').map((p) => `/${p.url}`));
    server.intercept = (rel, req, res) => {
      if (!held.has(rel)) return false;
      released.then(() => {
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        res.end(fs.readFileSync(path.join(SITE, rel)));
      });
      return true;
    };
    const { context, page, console } = await playAt(server, '?trace=1&nosw');
    try {
      const from = await toDressUp(page, console);
      await page.waitForFunction(() => document.body.classList.contains('waiting'));
      assert.ok(await page.locator('#waiting .ring').isVisible());
      await runFrames(page, 130);
      // Built completely, every picture traced as loaded, none missing.
      const built = console.lines.slice(from);
      assert.ok(built.filter((l) => / texture load side_bar\.png$/.test(l)).length === 1);
      assert.deepEqual(built.filter((l) => / texture missing |missing picture|cannot load/.test(l)), []);
      // Hit tests on pending pictures work: the dress button opens its column,
      // and a thumbnail there puts its dress on.
      const undressed = console.mark();
      await tapGame(page, ...DRESS_BUTTON);
      await runFrames(page, 2);
      await tapGame(page, ...DRESS_2_CELL);
      await console.waitFor(/^\d+ texture load dress_002\.png$/, { from: undressed });

      release();
      await page.waitForFunction(() => !document.body.classList.contains('waiting'), null, { timeout: 30_000 });
      await runFrames(page, 5);
      const shot = await web.canvasImage(page);
      const colours = new Set();
      for (let y = 0; y < 1024; y += 16) for (let x = 0; x < 768; x += 16) colours.add(shot.at(x, y).join());
      assert.ok(colours.size > 50, `only ${colours.size} colours on the dress-up screen`);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });
});

// The gate's text follows the bytes: "Loading… N %" while they come, "Waiting
// for the network… N %" once none has come for 2 s, and "Loading…" again when
// they come back, N the share of the title's bytes in so far.
test('the gate says it waits on the network while a title pack stalls, and loads again when bytes come', async () => {
  await withServer(async (server) => {
    const titlePacks = manifest().packs.filter((p) => p.group === 'title');
    const stalled = titlePacks.reduce((a, b) => (b.size > a.size ? b : a));
    const titleBytes = titlePacks.reduce((n, p) => n + p.size, 0);
    const half = Math.floor(stalled.size / 2);
    let release;
    const released = new Promise((resolve) => (release = resolve));
    server.intercept = (rel, req, res) => {
      if (rel !== `/${stalled.url}`) return false;
      const bytes = fs.readFileSync(path.join(SITE, rel));
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length });
      res.write(bytes.subarray(0, half));
      // Back in slices, so the page sees bytes coming for a while.
      released.then(async () => {
        for (let at = half; at < bytes.length && !res.destroyed; at += 8192) {
          res.write(bytes.subarray(at, Math.min(bytes.length, at + 8192)));
          await new Promise((r) => setTimeout(r, 40));
        }
        res.end();
      });
      return true;
    };
    const status = (page) => page.locator('#status').textContent();
    const statusMatching = (page, pattern, timeout) =>
      page.waitForFunction((p) => new RegExp(p).test(document.getElementById('status').textContent), pattern.source, {
        timeout,
        polling: 100,
      });
    // No retries in this test: the stall timer well past the wait.
    const { context, page, console } = await web.openPage(shared.browser, server.url + '?trace=1&nosw&stallms=30000', {
      viewport: VIEWPORT,
      waitUntil: 'commit',
    });
    try {
      await statusMatching(page, /^Waiting for the network\u2026 \d+ %$/, 15_000);
      const waiting = Number(/(\d+) %$/.exec(await status(page))[1]);
      // At most what has come: everything but the stalled pack's second half.
      const most = Math.floor((100 * (titleBytes - stalled.size + half)) / titleBytes);
      assert.ok(waiting >= 1 && waiting <= most, `waiting at ${waiting} %, at most ${most} % has come`);
      assert.equal((await page.locator('#loading').getAttribute('aria-valuenow')), String(waiting));
      release();
      await statusMatching(page, /^Loading\u2026 \d+ %$/, 5_000);
      const loading = Number(/(\d+) %$/.exec(await status(page))[1]);
      assert.ok(loading >= waiting && loading < 100, `loading at ${loading} % after waiting at ${waiting} %`);
      await console.waitFor(/^web: title files in /, { timeout: 30_000 });
      await statusMatching(page, /^$/, 5_000);
      assert.deepEqual(console.lines.filter((l) => /^web: (retrying|download failed)/.test(l)), []);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  });
});

// The program's download starts before loader.js has come: once the gate's picture (the
// first pack) is in, or at an early tap, whichever is first; the game then as usual.
for (const tapEarly of [false, true]) {
  const name = tapEarly
    ? "a tap before the page's script has come starts the program's download at once, and the game as usual"
    : "the program's download starts once the gate's picture is in, before the page's script has come";
  test(name, async () => {
    await withServer(async (server) => {
      const asked = [];
      let release;
      const released = new Promise((resolve) => (release = resolve));
      const gatePack = `/${manifest().packs[0].url}`;
      let gateSentAt = 0;
      let programAskedAt = 0;
      server.intercept = (rel, req, res) => {
        asked.push(rel);
        if (rel === '/index.wasm' && !programAskedAt) programAskedAt = Date.now();
        // Without the tap, the gate's pack comes only after a while, so the program is
        // seen to wait for it.
        if (rel === gatePack && !tapEarly) {
          setTimeout(() => {
            res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
            res.end(fs.readFileSync(path.join(SITE, rel)));
            gateSentAt = Date.now();
          }, 500);
          return true;
        }
        if (rel !== '/loader.js') return false;
        released.then(() => {
          res.writeHead(200, { 'Content-Type': 'text/javascript' });
          res.end(fs.readFileSync(path.join(SITE, rel)));
        });
        return true;
      };
      const { context, page, console } = await web.openPage(shared.browser, server.url + '?nosw', { viewport: VIEWPORT, waitUntil: 'commit' });
      try {
        await page.waitForFunction(() => document.querySelector('script[src="loader.js"]'), null, { timeout: 15_000 });
        if (tapEarly) await page.locator('#start').click();
        for (let waited = 0; !asked.includes('/index.wasm'); waited += 20) {
          assert.ok(waited < 10_000, `no program asked for: ${asked.join(' ')}`);
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
        if (!tapEarly) {
          assert.ok(gateSentAt > 0 && programAskedAt >= gateSentAt, `the program asked for ${gateSentAt - programAskedAt} ms before the gate's pack was in`);
        }
        release();
        if (!tapEarly) await page.locator('#start').click();
        await console.waitFor(FIRST_FRAME, { timeout: 60_000 });
        assert.equal(asked.filter((r) => r === '/index.wasm').length, 1, `the program asked for more than once: ${asked.join(' ')}`);
        assert.deepEqual(console.errors, []);
      } finally {
        await context.close();
      }
    });
  });
}

test('failed and stalled downloads are retried; when they keep failing, one message and a retry button', async () => {
  await withServer(async (server) => {
    const packs = manifest().packs.map((p) => `/${p.url}`);
    const [flaky, broken] = [packs[1], packs[packs.length - 1]];
    let flakyTries = 0;
    let brokenHealed = false;
    server.intercept = (rel, req, res) => {
      if (rel === flaky && ++flakyTries <= 2) {
        if (flakyTries === 1) res.writeHead(503).end('busy');
        // the second try stalls: headers, then nothing
        else res.writeHead(200, { 'Content-Type': 'application/octet-stream' }).write(Buffer.alloc(10));
        return true;
      }
      if (rel === broken && !brokenHealed) {
        res.writeHead(500).end('broken');
        return true;
      }
      return false;
    };
    const { context, page, console } = await playAt(server, '?trace=1&nosw&stallms=1500');
    try {
      assert.equal(flakyTries, 3);
      assert.ok(console.lines.some((l) => l.startsWith(`web: retrying ${flaky.slice(1)} (HTTP 503)`)));
      assert.ok(console.lines.some((l) => l === `web: retrying ${flaky.slice(1)} (stalled)`));
      // The last pack never comes: after its retries, the message.
      await console.waitFor(`web: download failed: ${broken.slice(1)} (HTTP 500)`, { timeout: 30_000 });
      const retry = page.locator('#retry');
      await retry.waitFor({ state: 'visible' });
      assert.match(await page.locator('#failed').innerText(), /could not be downloaded/);
      brokenHealed = true;
      const from = console.mark();
      await retry.click();
      await console.waitFor(/^web: all files in /, { from, timeout: 30_000 });
      assert.ok(!(await page.locator('#failed').isVisible()));
      assert.ok((await frameCount(page)) > 0);
      assert.deepEqual(console.errors.filter((e) => !/Failed to load resource/.test(e)), []);
    } finally {
      await context.close();
    }
  });
});

test('a second visit plays with the network off; a damaged cached file is fetched again', async (t) => {
  const server = await startServer(SITE);
  const context = await shared.browser.newContext({ viewport: VIEWPORT });
  try {
    let { page, console } = await keptVisit(context, server);

    // Chromium's installability check, with the worker in control.
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const errors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    assert.deepEqual(errors, []);
    const { errors: manifestErrors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifestErrors, []);

    // Damage one cached pack: the next visit finds it out and asks again.
    const damaged = manifest().packs[2].url;
    await page.evaluate(async (url) => {
      const name = (await caches.keys()).find((k) => k.startsWith('dressup-'));
      const cache = await caches.open(name);
      await cache.put(new URL(url, location.href).href, new Response(new Uint8Array(100)));
    }, damaged);
    await page.close();
    server.stats.reset();
    page = await context.newPage();
    console = web.collectConsole(page);
    await page.goto(server.url + '?trace=1');
    await page.locator('#play').click();
    await console.waitFor(/^web: all files in /, { timeout: 60_000 });
    assert.ok(console.lines.some((l) => l.startsWith(`web: retrying ${damaged} (`)), console.lines.join('\n'));
    assert.deepEqual(server.stats.requests.filter((r) => r.path.startsWith('/packs/')).map((r) => r.path), [`/${damaged}`]);
    await page.close();

    // Network off: the server is gone and the browser offline.
    await server.close();
    await context.setOffline(true);
    page = await context.newPage();
    console = web.collectConsole(page);
    await page.goto(server.url + '?trace=1');
    await page.locator('#play').click();
    await console.waitFor(FIRST_FRAME, { timeout: 30_000 });
    await dressAModel(page, console);
    assert.deepEqual(console.lines.filter((l) => / texture missing |missing picture/.test(l)), []);
    assert.deepEqual(console.errors, []);
    t.diagnostic('offline: the title, the selection and a dressed model');
  } finally {
    await context.close();
    await server.close();
  }
});

test('the gate shows the title art and a big play button; the end page starts a new game', async () => {
  await withServer(async (server) => {
    const { context, page, console, blocked } = await web.openPage(shared.browser, server.url + '?trace=1', { viewport: VIEWPORT });
    try {
      await page.waitForFunction(() => document.body.classList.contains('art'));
      const box = await page.locator('#play').boundingBox();
      assert.ok(box.width >= 48 && box.height >= 48, `play button ${box.width}x${box.height}`);
      await page.locator('#play').click();
      await console.waitFor(FIRST_FRAME);
      await runFrames(page, 2);
      // The game's window title is the page's too.
      assert.equal(await page.title(), 'Princess Wardrobe');
      await page.keyboard.press('Escape');
      await runFrames(page, 10);
      await tapGame(page, ...EXIT_YES);
      const again = page.locator('#again');
      await again.waitFor({ state: 'visible' });
      assert.match(await page.locator('#thanks').innerText(), /Thanks for playing/);
      assert.equal((await again.innerText()).trim(), 'Play again');
      const from = console.mark();
      await again.click();
      // A new page, straight into a new game: no second tap on the gate.
      await page.waitForFunction(() => document.body.classList.contains('started'), null, { timeout: 30_000 });
      const fresh = web.collectConsole(page);
      await page.waitForFunction(() => window.Module && Module._web_frameCount && Module._web_frameCount() > 5);
      assert.ok(from > 0 && fresh.errors.length === 0);
      // Nothing was asked of another origin (the page's policy forbids it).
      assert.deepEqual(blocked, []);
      assert.deepEqual(console.errors, []);
      // And would not: the request never leaves the page.
      const outcome = await page.evaluate(() => fetch('http://192.0.2.1/x').then(() => 'fetched', () => 'refused'));
      assert.equal(outcome, 'refused');
      assert.deepEqual(blocked, []);
    } finally {
      await context.close();
    }
  });
});
