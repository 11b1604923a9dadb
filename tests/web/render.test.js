'use strict';
// How the game's page draws: pictures decoded by the page's workers (each once,
// drawn when they come, the trace untouched by when that is), and the trace of a
// whole play-through equal to the desktop runner's for the same taps.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { SITE, RUNNER, DESIGN_VIEWPORT, useBrowser } = require('./lib/site');
const { PLAYTHROUGH, runnerScript, playPaused, traceLines } = require('./lib/playthrough');

const shared = useBrowser({ serve: true });

// Mean absolute difference per colour channel, sampled every 4 points.
function meanDifference(a, b) {
  let sum = 0;
  let n = 0;
  for (let y = 0; y < web.DESIGN.height; y += 4) {
    for (let x = 0; x < web.DESIGN.width; x += 4) {
      const p = a.at(x, y);
      const q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
  }
  return sum / n;
}

// The game on a page that runs no frame until told (?frames=0).
async function paused(query, options = {}) {
  const session = await web.openPage(shared.browser, `${shared.server.url}?frames=0&trace=1${query}`, { viewport: DESIGN_VIEWPORT, ...options });
  await web.startGame(session.page);
  return session;
}

const TO_SELECTION = PLAYTHROUGH.slice(0, 3);

test('pictures are decoded by the page workers, each once; one asked for before it is decoded is drawn when it is', async () => {
  const runs = {};
  for (const held of [false, true]) {
    // Held: no decoding ahead, and the workers' answers kept back while the
    // selection screen comes in.
    const { context, page, console } = await paused(held ? '&decodeahead=0' : '');
    try {
      await playPaused(page, console, TO_SELECTION.slice(0, 1));
      if (held) await page.evaluate(() => Module.webPictures.hold(true));
      await playPaused(page, console, TO_SELECTION.slice(1));
      let waiting = null;
      if (held) {
        waiting = { ring: await page.evaluate(() => document.body.classList.contains('waiting')), shot: await web.canvasImage(page) };
        await page.evaluate(() => Module.webPictures.hold(false));
      }
      // A few frames: the pictures are filled within a per-frame budget.
      await playPaused(page, console, [{ frames: 20 }]);
      const counts = await page.evaluate(() => Module.webPictures.counts());
      runs[held] = {
        waiting,
        shot: await web.canvasImage(page),
        trace: traceLines(console.lines),
        counts,
        mainThread: await page.evaluate(() => Module._web_mainThreadDecodes()),
        ring: await page.evaluate(() => document.body.classList.contains('waiting')),
      };
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  }
  for (const run of Object.values(runs)) {
    const files = Object.keys(run.counts);
    assert.ok(files.some((f) => /\/bg\.png$/.test(f)) && files.length >= 5, `decoded by the workers: ${files.join(' ')}`);
    assert.deepEqual(files.filter((f) => run.counts[f] !== 1), [], 'a picture decoded more than once');
    assert.equal(run.mainThread, 0, 'pictures decoded on the main thread');
    assert.equal(run.ring, false, 'the ring stays after the pictures came');
  }
  const held = runs.true;
  assert.ok(held.waiting.ring, 'no ring while the selection screen waits for its pictures');
  const missing = meanDifference(held.waiting.shot, held.shot);
  assert.ok(missing > 24, `the held selection screen looks drawn already (difference ${missing.toFixed(2)})`);
  const same = meanDifference(held.shot, runs.false.shot);
  assert.ok(same < 1, `drawn when they came, the pictures differ from the run without waiting by ${same.toFixed(2)}`);
  // Timing never shows in the trace.
  assert.deepEqual(held.trace, runs.false.trace);
});

test('pictures for screens to come are asked of the workers a few at a time, as the frames take them', async () => {
  const { context, page, console } = await paused('');
  try {
    await playPaused(page, console, TO_SELECTION.slice(0, 1));
    // Nothing taken from here on: the selection screen's prefetch of the dress-up
    // screen (well over a hundred pictures) must not all be decoded into the page.
    await page.evaluate(() => Module.webPictures.hold(true));
    await playPaused(page, console, TO_SELECTION.slice(1));
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const held = await page.evaluate(() => Module.webPictures.waiting());
    assert.ok(held.ahead <= 4, `${held.ahead} answers decoded ahead wait in the page`);
    assert.ok(held.queued > 20, `only ${held.queued} pictures wait for a worker`);
    // Taken again: the rest come, each decoded once.
    await page.evaluate(() => Module.webPictures.hold(false));
    await page.waitForFunction(() => Module.webPictures.waiting().queued === 0, null, { timeout: 60_000 });
    const counts = await page.evaluate(() => Module.webPictures.counts());
    assert.deepEqual(Object.keys(counts).filter((f) => counts[f] !== 1), [], 'a picture decoded more than once');
    assert.ok(Object.keys(counts).some((f) => /model_standing_/.test(f)), 'the dress-up screen was not decoded ahead');
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test("the title's pictures are decoded while the gate waits for the tap, and the program takes those answers", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8'));
  const group = manifest.packs[0].group;
  const title = manifest.files
    .filter((f) => manifest.packs[f.pack].group === group && f.format === 'webp')
    .map((f) => `/assets/${f.name}`);
  assert.ok(title.length >= 5, `title pictures: ${title.join(' ')}`);
  const { context, page, console } = await web.openPage(shared.browser, `${shared.server.url}?frames=0`, { viewport: DESIGN_VIEWPORT });
  try {
    // No tap yet: the program has not run, so only the page can have decoded them.
    await page.waitForFunction(
      (files) => window.Module && Module.webPictures && files.every((f) => Module.webPictures.counts()[f] === 1),
      title,
      { timeout: 30_000 },
    );
    assert.equal(await page.evaluate(() => Module.calledRun === true), false, 'the program ran before the tap');
    await web.startGame(page);
    await playPaused(page, console, [{ frames: 2 }]);
    const counts = await page.evaluate(() => Module.webPictures.counts());
    assert.deepEqual(Object.keys(counts).filter((f) => counts[f] !== 1), [], 'decoded again once the program asked');
    assert.equal(await page.evaluate(() => Module._web_mainThreadDecodes()), 0, 'pictures decoded on the main thread');
    assert.equal(await page.evaluate(() => document.body.classList.contains('waiting')), false, 'the title waits for a picture');
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('a play-through traces in the page exactly as in the desktop runner, sound included', async (t) => {
  if (!fs.existsSync(RUNNER)) {
    t.skip(`no desktop build at ${RUNNER}`);
    return;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-trace-'));
  let native;
  try {
    fs.writeFileSync(path.join(dir, 'script'), runnerScript());
    execFileSync(RUNNER, ['--headless', '--size', '768x1024', '--script', path.join(dir, 'script'), '--trace', path.join(dir, 'trace')], {
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'ignore', 'inherit'],
    });
    native = fs.readFileSync(path.join(dir, 'trace'), 'utf8').split('\n').filter(Boolean);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const { context, page, console } = await paused('');
  try {
    await playPaused(page, console);
    const browserTrace = traceLines(console.lines);
    assert.ok(native.some((l) => / audio effect-play female_\w+\.mp3 /.test(l)), 'the runner traced no voice');
    assert.ok(native.filter((l) => / texture load dress_\d+\.png$/.test(l)).length >= 6, 'six dresses');
    assert.deepEqual(browserTrace, native);
    // Every effect and voice was decoded between frames before anything played it
    // (one a tap plays first would have been decoded by that tap, and not counted).
    const listed = JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8')).files;
    const effects = listed.filter((f) => /\.(wav|mp3|ogg)$/.test(f.name) && f.size <= 128 * 1024);
    assert.ok(effects.length >= 10, `${effects.length} effects listed`);
    assert.equal(await page.evaluate(() => Module._web_soundsDecodedAhead()), effects.length);
    // ... each from the samples the browser decoded off the main thread (none by the program).
    assert.equal(await page.evaluate(() => Module._web_soundCopiesLoaded()), effects.length);
    // ... at the output's rate and channels, so loading converted none of them.
    assert.equal(await page.evaluate(() => Module._web_soundCopiesConverted()), 0);
    // Each music played streams from the samples the browser decoded off the main thread.
    const music = new Set(native.map((l) => l.match(/ audio music-play (\S+)/)).filter(Boolean).map((m) => m[1]));
    assert.ok(music.size >= 1, 'the runner traced no music');
    assert.equal(await page.evaluate(() => Module._web_musicCopiesPlayed()), music.size);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

// The canvas's CSS box, its drawing buffer and the pixel ratio.
const canvasShape = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, pixelsWide: c.width, pixelsHigh: c.height, ratio: devicePixelRatio };
  });
const turnHintShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

function assertDevicePixels(shape, what) {
  assert.ok(Math.abs(shape.pixelsWide - shape.width * shape.ratio) <= 1, `${what}: ${shape.pixelsWide} pixels wide for ${shape.width} x ${shape.ratio}`);
  assert.ok(Math.abs(shape.pixelsHigh - shape.height * shape.ratio) <= 1, `${what}: ${shape.pixelsHigh} pixels high for ${shape.height} x ${shape.ratio}`);
}

test('the canvas draws at its CSS size times the pixel ratio: the whole of an upright phone, a centred 3:4 on a desktop', async () => {
  const cases = [
    { what: 'phone', viewport: { width: 390, height: 844 }, scale: 3, mobile: true, visible: '1170x2532', box: [0, 0, 390, 844] },
    { what: 'desktop', viewport: { width: 1280, height: 800 }, scale: 2, mobile: false, visible: '768x1024', box: [340, 0, 600, 800] },
  ];
  for (const c of cases) {
    const { context, page, console } = await paused('', {
      viewport: c.viewport, deviceScaleFactor: c.scale, isMobile: c.mobile, hasTouch: c.mobile });
    try {
      await console.waitFor(`web: visible ${c.visible}`);
      await playPaused(page, console, [{ frames: 2 }]);
      const shape = await canvasShape(page);
      assert.deepEqual([shape.x, shape.y, shape.width, shape.height].map(Math.round), c.box, c.what);
      assertDevicePixels(shape, c.what);
      assert.equal(await turnHintShown(page), false, c.what);
      // The game's own picture, not black: the title's pixels reach the whole canvas.
      const shot = await web.canvasImage(page);
      const corners = [[10, 10], [758, 1014], [384, 512]].map(([x, y]) => shot.at(x, y).join());
      assert.ok(new Set(corners).size > 1 && !corners.every((p) => p === '0,0,0'), `${c.what}: ${corners.join(' / ')}`);
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  }
});

test('the WebGL context the page makes while the program downloads is the one the program makes itself', async () => {
  const runs = {};
  for (const early of [true, false]) {
    const url = `${shared.server.url}?frames=0${early ? '' : '&nopreparedgl'}`;
    const { context, page, console } = await web.openPage(shared.browser, url, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    try {
      if (early) await page.waitForFunction(() => window.Module && Module.preinitializedWebGLContext, null, { timeout: 30_000 });
      await web.startGame(page);
      await playPaused(page, console, [{ frames: 2 }]);
      runs[early] = {
        made: await page.evaluate(() => !!Module.preinitializedWebGLContext),
        attributes: await page.evaluate(() => document.getElementById('canvas').getContext('webgl').getContextAttributes()),
        shape: await canvasShape(page),
        shot: await web.canvasImage(page),
      };
      assertDevicePixels(runs[early].shape, early ? 'early context' : "the program's context");
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  }
  assert.equal(runs.false.made, false, 'made by the page with ?nopreparedgl');
  assert.deepEqual(runs.true.attributes, runs.false.attributes);
  assert.deepEqual(runs.true.shape, runs.false.shape);
  const difference = meanDifference(runs.true.shot, runs.false.shot);
  assert.ok(difference < 0.5, `the title differs by ${difference.toFixed(2)}`);
});

test('a phone turned sideways pauses the game under a hint to turn it back; upright again, it goes on at full pixels', async () => {
  const { context, page, console } = await paused('', {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    await playPaused(page, console, [{ frames: 2 }]);
    await page.evaluate(() => Module._web_resume());
    let from = console.mark();
    await page.setViewportSize({ width: 844, height: 390 });
    await console.waitFor(/^\d+ app background$/, { from });
    await console.waitFor(/^\d+ director pause$/, { from });
    assert.ok(await turnHintShown(page), 'no hint on a phone turned sideways');
    // Behind the hint, a centred canvas of the game's own (upright) shape.
    const sideways = await canvasShape(page);
    assert.ok(Math.abs(sideways.width / sideways.height - 390 / 844) < 0.01, `shape ${sideways.width}x${sideways.height}`);
    assert.ok(Math.abs(sideways.x + sideways.width / 2 - 422) <= 1, 'not centred');
    assertDevicePixels(sideways, 'sideways');

    from = console.mark();
    await page.setViewportSize({ width: 390, height: 844 });
    await console.waitFor(/^\d+ app foreground$/, { from });
    await console.waitFor(/^\d+ director resume$/, { from });
    assert.equal(await turnHintShown(page), false);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const upright = await canvasShape(page);
    assert.deepEqual([upright.width, upright.height].map(Math.round), [390, 844]);
    assertDevicePixels(upright, 'upright again');
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});
