'use strict';
// The game's browser build (scripts/web-build.sh) in headless chromium: the title
// at a known frame against the desktop runner's picture, the way from the title
// to a dressed model, the test hooks, and the end of the game.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { RUNNER, useBrowser, startedGame } = require('./lib/site');

// Mean absolute difference per channel (0..255) of two pictures, sampled on the
// design grid; `region` [x0, y0, x1, y1] in view points (y down) limits it.
// Below this two pictures show the same frame. WebGL against the runner's
// software rasteriser differs by about 1.6 on the whole title; small regions
// with particles in them differ more, hence the looser SAME_PICTURE. Above
// OTHER_PICTURE they show different things: the title and the selection screen
// differ by over 50, the pink and the lilac skirt by over 30.
const SAME_TITLE = 4;
const SAME_PICTURE = 12;
const OTHER_PICTURE = 24;
function meanDifference(a, b, region = [0, 0, web.DESIGN.width, web.DESIGN.height]) {
  let sum = 0;
  let n = 0;
  for (let y = region[1]; y < region[3]; y += 2) {
    for (let x = region[0]; x < region[2]; x += 2) {
      const p = a.at(x, y);
      const q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
  }
  return sum / n;
}

// A decoded PNG file as canvasImage gives it (pixel lookup in design points).
function pngFile(file) {
  const image = web.decodePng(fs.readFileSync(file));
  const sx = image.width / web.DESIGN.width;
  const sy = image.height / web.DESIGN.height;
  return {
    ...image,
    at: (x, y) => image.pixel(Math.min(image.width - 1, Math.floor(x * sx)), Math.min(image.height - 1, Math.floor(y * sy))),
  };
}

// Pictures from the desktop runner at 768x1024: `steps` is a runner script
// whose `screenshot NAME` lines name files in a temporary folder. Null (with
// the reason) when there is no desktop build.
function runnerPictures(steps) {
  if (!fs.existsSync(RUNNER)) return { skip: `no desktop build at ${RUNNER} (cmake --build build first)` };
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-web-'));
  const script = steps.replace(/^screenshot (\S+)$/gm, (_, name) => `screenshot ${path.join(dir, name)}`);
  fs.writeFileSync(path.join(dir, 'script'), script);
  execFileSync(RUNNER, ['--headless', '--size', '768x1024', '--script', path.join(dir, 'script'), '--trace', path.join(dir, 'trace')], {
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const pictures = {};
  for (const [, name] of steps.matchAll(/^screenshot (\S+)$/gm)) pictures[name] = pngFile(path.join(dir, name));
  fs.rmSync(dir, { recursive: true, force: true });
  return { pictures };
}

const shared = useBrowser({ serve: true });
const started = (query, options) => startedGame(shared, query, options);

const { animationFrames, frameCount, runFrames, tapGame, toDressUp, PLAY, DRESS_BUTTON, DRESS_2_CELL, EXIT_YES } = require('./lib/game');

// The skirt of the model on the dress-up screen, in view points.
const SKIRT = [300, 500, 470, 640];

test('the title is drawn at a known frame, as the desktop runner draws it', async (t) => {
  const { context, page, console } = await started('?frames=30');
  try {
    await console.waitFor('web paused at frame 30');
    // Real sound: the browser's audio, not SDL's silent stand-in.
    assert.ok(console.lines.includes('web: sound emscripten'), console.lines.filter((l) => l.startsWith('web:')).join('\n'));
    const title = await web.canvasImage(page);
    assert.equal(await frameCount(page), 30);

    // Not blank: many colours, not one.
    const colours = new Set();
    for (let y = 0; y < 1024; y += 16) for (let x = 0; x < 768; x += 16) colours.add(title.at(x, y).join());
    assert.ok(colours.size > 50, `only ${colours.size} colours on the title`);

    // Paused means paused, until a step runs exactly that many frames.
    await animationFrames(page, 10);
    assert.equal(await frameCount(page), 30);
    const from = console.mark();
    await page.evaluate(() => Module._web_step(5));
    await console.waitFor('web paused at frame 35', { from });
    assert.equal(await frameCount(page), 35);

    const reference = runnerPictures('frames 30\nscreenshot title.png\ntap 548.6 644.7\nframes 70\nscreenshot selection.png\n');
    if (reference.skip) {
      t.diagnostic(`skipped the comparison with the desktop runner: ${reference.skip}`);
    } else {
      const same = meanDifference(title, reference.pictures['title.png']);
      assert.ok(same < SAME_TITLE, `title differs from the runner's frame 30 by ${same.toFixed(2)} per channel`);
      // The threshold tells screens apart.
      const other = meanDifference(title, reference.pictures['selection.png']);
      assert.ok(other > OTHER_PICTURE, `title and the runner's selection screen differ by only ${other.toFixed(2)}`);
    }
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('a tap on play reaches the selection screen, with mouse and with touch', async () => {
  const setups = [
    { how: 'click', options: {} },
    { how: 'touch', options: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true } },
  ];
  for (const { how, options } of setups) {
    const { context, page, console } = await started('?trace=1', options);
    try {
      await runFrames(page, 30);
      const title = await web.canvasImage(page);
      const from = console.mark();
      await tapGame(page, ...PLAY, how);
      await console.waitFor('host loadAdmob', { from });
      await console.waitFor('host showAd', { from });
      await console.waitFor(/^\d+ director replace Selection /, { from });
      await runFrames(page, 70);
      const selection = await web.canvasImage(page);
      const diff = meanDifference(title, selection);
      assert.ok(diff > OTHER_PICTURE, `${how}: selection looks like the title (difference ${diff.toFixed(2)})`);
      assert.deepEqual(console.errors, [], how);
    } finally {
      await context.close();
    }
  }
});

test('a model tap opens the dress-up screen and a dress shows on the model', async (t) => {
  const { context, page, console } = await started('?trace=1');
  try {
    await toDressUp(page, console);
    await runFrames(page, 130);
    const undressed = await web.canvasImage(page);

    await tapGame(page, ...DRESS_BUTTON);
    await runFrames(page, 2);
    await tapGame(page, ...DRESS_2_CELL);
    await runFrames(page, 30);
    const dressed = await web.canvasImage(page);

    const skirt = meanDifference(undressed, dressed, SKIRT);
    assert.ok(skirt > OTHER_PICTURE, `the skirt did not change (difference ${skirt.toFixed(2)})`);

    const reference = runnerPictures(
      'frames 30\ntap 548.6 644.7\nframes 70\ntap 420 594\nframes 130\nscreenshot undressed.png\n' +
        'tap 230 894\nframes 2\ntap 715 464\nframes 30\nscreenshot dressed.png\n',
    );
    if (reference.skip) {
      t.diagnostic(`skipped the comparison with the desktop runner: ${reference.skip}`);
    } else {
      for (const [name, shot] of [['undressed', undressed], ['dressed', dressed]]) {
        const d = meanDifference(shot, reference.pictures[`${name}.png`], SKIRT);
        assert.ok(d < SAME_PICTURE, `${name}: the skirt differs from the runner's by ${d.toFixed(2)}`);
      }
    }
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('Escape then Exit on the title ends the game and the page says thanks', async () => {
  const { context, page, console } = await started();
  try {
    await runFrames(page, 2);
    await page.keyboard.press('Escape');
    await runFrames(page, 10);
    const from = console.mark();
    await tapGame(page, ...EXIT_YES);
    await console.waitFor('game ended', { from });
    await page.locator('#thanks').waitFor({ state: 'visible' });
    assert.ok(await page.evaluate(() => document.body.classList.contains('ended')));
    // The frame loop is gone: no more frames.
    const last = await frameCount(page);
    await animationFrames(page, 10);
    assert.equal(await frameCount(page), last);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('a hidden page sends the game to the background and is silent, showing it again brings it back', async () => {
  const { context, page, console } = await started('?trace=1');
  // The sound's clock stands still only when its context is suspended.
  const sound = () =>
    page.evaluate(async () => {
      const context = Module.SDL2.audioContext;
      const before = context.currentTime;
      await new Promise((r) => setTimeout(r, 300));
      return { state: context.state, advanced: context.currentTime > before };
    });
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  try {
    await runFrames(page, 5);
    assert.deepEqual(await sound(), { state: 'running', advanced: true });
    let from = console.mark();
    await setHidden(true);
    await console.waitFor(/^\d+ app background$/, { from });
    await console.waitFor(/^\d+ director pause$/, { from });
    assert.deepEqual(await sound(), { state: 'suspended', advanced: false });
    from = console.mark();
    await setHidden(false);
    await console.waitFor(/^\d+ app foreground$/, { from });
    await console.waitFor(/^\d+ director resume$/, { from });
    assert.deepEqual(await sound(), { state: 'running', advanced: true });
    // Leaving the page silences it as well.
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
    assert.equal((await sound()).state, 'suspended');
    // Once each: the way back does not replay the way out.
    assert.equal(console.lines.filter((l) => / app (background|foreground)$/.test(l)).length, 2);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});
