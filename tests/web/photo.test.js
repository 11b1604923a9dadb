'use strict';
// The browser's outfit photo and keys: the camera button shows only on the show;
// it hands a 1536x2048 PNG to the share sheet (the share call intercepted) or, with
// no sharing of files, downloads it; the picture is the desktop runner's photo of
// the same show. Keys: only the back keys (and the browser's back button) reach the
// game; the arrows and Enter play it through the focus ring.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { runFrames, tapGame, toDressUp } = require('./lib/game');
const { RUNNER, useBrowser, startedGame } = require('./lib/site');

const NEXT_ARROW = [714, 870];
const NAME = /^outfit-\d{8}-\d{6}\.png$/;

const shared = useBrowser({ serve: true });
const started = (options) => startedGame(shared, '?trace=1', options);

// The dress-up screen, then the show; the camera hidden until the show is in.
async function toShow(page, console) {
  await toDressUp(page, console);
  await runFrames(page, 130);
  assert.equal(await page.isVisible('#photo'), false, 'no camera on the dressing stage');
  const from = console.mark();
  await tapGame(page, ...NEXT_ARROW);
  await console.waitFor(/^\d+ log Value=0$/, { from });
  await runFrames(page, 40);
  await page.waitForSelector('#photo', { state: 'visible', timeout: 10_000 });
}

// The desktop runner's photo of the same show (model 2, nothing put on).
function runnerPhoto() {
  if (!fs.existsSync(RUNNER)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-photo-'));
  const file = path.join(dir, 'photo.png');
  execFileSync(RUNNER, ['--headless', '--script', '-', '--trace', path.join(dir, 'trace')], {
    input: `frames 30\ntap 548.6 644.7\nframes 70\ntap 420 594\nframes 130\ntap 714 154\nframes 40\nphoto ${file}\n`,
    env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
  });
  const image = web.decodePng(fs.readFileSync(file));
  fs.rmSync(dir, { recursive: true, force: true });
  return image;
}

// Mean difference per channel over a region of two canvas pictures (design points, y down).
function meanRegion(a, b, [x0, y0, x1, y1]) {
  let sum = 0;
  let n = 0;
  for (let y = y0; y < y1; y += 2) {
    for (let x = x0; x < x1; x += 2) {
      const p = a.at(x, y);
      const q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
  }
  return sum / n;
}

function meanDifference(a, b) {
  let sum = 0;
  let n = 0;
  for (let y = 0; y < a.height; y += 8) {
    for (let x = 0; x < a.width; x += 8) {
      const p = a.pixel(x, y);
      const q = b.pixel(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n += 3;
    }
  }
  return sum / n;
}

test('the camera button shares the outfit photo, shown only on the show', async (t) => {
  const { context, page, console } = await started();
  try {
    // The share sheet, intercepted: what it was given is kept for the test.
    await page.evaluate(() => {
      window.shared = [];
      navigator.canShare = (data) => !!(data && data.files && data.files.length);
      navigator.share = async (data) => {
        const f = data.files[0];
        window.shared.push({ count: data.files.length, name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) });
      };
    });
    await toShow(page, console);
    const box = await page.locator('#photo').boundingBox();
    const canvas = await page.locator('#canvas').boundingBox();
    assert.ok(box.x + box.width <= canvas.x + canvas.width && box.x > canvas.x + canvas.width * 0.8 && box.y < canvas.y + canvas.height * 0.1,
      `the camera over the canvas's top-right corner: ${JSON.stringify(box)} on ${JSON.stringify(canvas)}`);
    const from = console.mark();
    await page.locator('#photo').click();
    await console.waitFor(/^web: photo shared \(outfit-\d{8}-\d{6}\.png\)$/, { from });
    const shared = await page.evaluate(() => window.shared);
    assert.equal(shared.length, 1);
    assert.equal(shared[0].count, 1);
    assert.match(shared[0].name, NAME);
    assert.equal(shared[0].type, 'image/png');
    const photo = web.decodePng(Buffer.from(shared[0].bytes));
    assert.deepEqual([photo.width, photo.height], [1536, 2048]);
    const reference = runnerPhoto();
    if (!reference) {
      t.diagnostic(`skipped the comparison with the desktop runner: no build at ${RUNNER}`);
    } else {
      const d = meanDifference(photo, reference);
      assert.ok(d < 1, `the browser's photo differs from the runner's by ${d.toFixed(2)} per channel`);
    }

    // Back to the dressing stage: the camera goes.
    await tapGame(page, 615, 870);
    await runFrames(page, 60);
    assert.equal(await page.isVisible('#photo'), false, 'no camera once the show has gone');
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('without sharing of files the photo is downloaded', async () => {
  const { context, page, console } = await started();
  try {
    await page.evaluate(() => {
      navigator.canShare = undefined;
      navigator.share = undefined;
    });
    await toShow(page, console);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#photo').click()]);
    assert.match(download.suggestedFilename(), NAME);
    const file = await download.path();
    const photo = web.decodePng(fs.readFileSync(file));
    assert.deepEqual([photo.width, photo.height], [1536, 2048]);
    await console.waitFor(/^web: photo downloaded \(outfit-\d{8}-\d{6}\.png\)$/);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

// Which keys open the exit box in the browser: only the back keys and the browser's
// back button (the page stays); Enter and the arrows play through the focus ring.
// The box is seen on the canvas: its heading covers the sky in EXIT_HEADING.
const EXIT_HEADING = [300, 400, 470, 480];
const NOT_NOW = [290, 445];
test('only the back keys open the exit box; arrows and Enter play through the ring', async () => {
  const { context, page, console } = await started();
  try {
    await runFrames(page, 30);
    const sky = await web.canvasImage(page);
    const boxShown = async () => {
      await runFrames(page, 4);
      const now = await web.canvasImage(page);
      // The box's pink on the title's pink sky: about 22 per channel; nothing else moves there.
      return meanRegion(sky, now, EXIT_HEADING) > 8;
    };
    for (const key of ['a', 's', 'Space', 'ArrowDown', 'ArrowUp', 'Tab', 'F2', 'Control+s', 'ContextMenu']) {
      await page.keyboard.press(key);
      assert.equal(await boxShown(), false, `${key} opened the exit box`);
    }
    const backs = [
      ['Escape', () => page.keyboard.press('Escape')],
      ['Backspace', () => page.keyboard.press('Backspace')],
      ['the browser back button', () => page.goBack({ waitUntil: 'commit', timeout: 2000 }).catch(() => {})],
    ];
    const url = page.url();
    for (const [what, press] of backs) {
      await press();
      assert.equal(await boxShown(), true, `${what} did not open the exit box`);
      await tapGame(page, ...NOT_NOW);
      assert.equal(await boxShown(), false, `Not now after ${what}`);
    }
    assert.equal(page.url(), url, 'back stays on the game');
    // The ring: ArrowDown above showed it on play, the title's middle; nothing is
    // above play, so ArrowUp keeps it there; Enter taps it.
    const from = console.mark();
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await console.waitFor(/^\d+ director replace Selection flipx 1$/, { from });
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});
