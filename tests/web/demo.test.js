'use strict';
// The browser demo (scripts/web-build.sh demo) in headless chromium: the page
// shell, the canvas, input mapping, the host functions and the end state.
const assert = require('node:assert/strict');
const { test } = require('node:test');
const web = require('./lib/browser');
const { useBrowser } = require('./lib/site');

const shared = useBrowser({ target: 'demo', serve: true });

// Opens the demo and taps the overlay; returns once the first frame is drawn.
async function started(options) {
  const session = await web.openPage(shared.browser, shared.server.url, options);
  await web.startGame(session.page);
  await session.console.waitFor('demo first frame');
  return session;
}

test('the page waits for a tap, then draws the PNG on the canvas', async () => {
  const { context, page, console } = await web.openPage(shared.browser, shared.server.url);
  try {
    await assert.doesNotReject(page.locator('#start').waitFor({ state: 'visible' }));
    await page.waitForFunction(() => document.getElementById('status').textContent === '');
    assert.ok(!console.lines.some((l) => l.startsWith('demo start')), 'main() ran before the tap');

    await web.startGame(page);
    const startLine = await console.waitFor(/^demo start /);
    assert.match(startLine, /^demo start 768x1024 renderer=opengles2 png=1 music=\[.*\bMP3\b.*\] xml=name=demo$/);
    assert.match(startLine, /\bWAVE\b/);
    await console.waitFor('demo first frame');
    await page.locator('#start').waitFor({ state: 'hidden' });

    const shot = await web.canvasImage(page);
    // Background, the white band at the bottom, the badge's centre and ring.
    const cases = [
      ['background', 40, 40, [40, 90, 160]],
      ['band', 384, 1000, [250, 250, 250]],
      ['badge centre', 384, 512, [255, 230, 120]],
      ['badge ring', 384 + 105, 512, [250, 120, 180]],
      ['outside the ring', 384 + 125, 512, [40, 90, 160]],
    ];
    for (const [name, x, y, colour] of cases) {
      const got = shot.at(x, y);
      assert.ok(web.near(got, colour), `${name} at ${x},${y}: got ${got}, want ${colour}`);
    }
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('a tap or Enter before the program has loaded starts it once loaded', async () => {
  for (const how of ['tap', 'Enter']) {
    // Hold the program's script back until the overlay has been used.
    let release;
    const held = new Promise((r) => (release = r));
    const { context, page, console } = await web.openPage(shared.browser, shared.server.url, {
      waitUntil: 'commit',
      prepare: (ctx) =>
        ctx.route('**/index.js', async (route) => {
          await held;
          await route.continue();
        }),
    });
    try {
      await page.locator('#start').waitFor({ state: 'visible' });
      if (how === 'tap') await page.locator('#start').click();
      else await page.keyboard.press('Enter');
      assert.equal(await page.locator('#prompt').innerText(), 'Loading\u2026', how);
      release();
      await console.waitFor('demo first frame');
      await page.locator('#start').waitFor({ state: 'hidden' });
      assert.equal(console.lines.filter((l) => l.startsWith('demo start')).length, 1, how);
      assert.deepEqual(console.errors, [], how);
    } finally {
      release();
      await context.close();
    }
  }
});

test('the canvas keeps 3:4 and fits the window', async () => {
  for (const viewport of [
    { width: 600, height: 800 },
    { width: 1280, height: 720 },
    { width: 390, height: 844 },
  ]) {
    const { context, page } = await web.openPage(shared.browser, shared.server.url, { viewport });
    try {
      const box = await page.locator('#canvas').boundingBox();
      const fits = box.width <= viewport.width + 0.5 && box.height <= viewport.height + 0.5;
      const fills = Math.abs(box.width - viewport.width) < 1 || Math.abs(box.height - viewport.height) < 1;
      assert.ok(fits && fills, `${JSON.stringify(viewport)}: canvas ${box.width}x${box.height}`);
      assert.ok(Math.abs(box.width / box.height - 0.75) < 0.01, `aspect ${box.width / box.height}`);
    } finally {
      await context.close();
    }
  }
});

test('clicks and taps reach the program in design coordinates', async () => {
  const points = [
    [384, 512],
    [10, 10],
    [700, 950],
    [123, 877],
  ];
  // A scaled-down portrait window, a letterboxed landscape one, and a phone
  // with touch.
  const setups = [
    { viewport: { width: 600, height: 800 }, kind: 'click' },
    { viewport: { width: 1280, height: 720 }, kind: 'click' },
    { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, kind: 'touch' },
  ];
  for (const setup of setups) {
    const { context, page, console } = await started(setup);
    try {
      for (const [x, y] of points) {
        const from = console.mark();
        if (setup.kind === 'touch') await web.tapDesign(page, x, y);
        else await web.clickDesign(page, x, y);
        const line = await console.waitFor(new RegExp(`^${setup.kind} `), { from });
        const [gx, gy] = line.split(' ').slice(1).map(Number);
        // The browser reports whole CSS pixels and SDL rounds down once more:
        // one CSS pixel of the scaled canvas plus one point.
        const slack = web.DESIGN.height / (await page.locator('#canvas').boundingBox()).height + 1;
        assert.ok(
          Math.abs(gx - x) <= slack && Math.abs(gy - y) <= slack,
          `${JSON.stringify(setup.viewport)} ${setup.kind} at ${x},${y} arrived as ${gx},${gy}`,
        );
      }
      // A touch is not counted twice through SDL's synthetic mouse events.
      if (setup.kind === 'touch') {
        assert.equal(console.lines.filter((l) => l.startsWith('click ')).length, 0);
      }
      assert.ok(!console.lines.some((l) => l.startsWith('demo sound failed')), console.lines.join('\n'));
      assert.deepEqual(console.errors, []);
    } finally {
      await context.close();
    }
  }
});

// Reads the gate's sum in words, as a grown-up would, and answers it.
async function gateAnswer(page) {
  const question = await page.locator('#grownup-question').textContent();
  const small = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
    'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
  const tens = { twenty: 20, thirty: 30, forty: 40, fifty: 50, sixty: 60, seventy: 70, eighty: 80, ninety: 90 };
  const value = (w) => (small.includes(w) ? small.indexOf(w) : w.split('-').reduce((n, p) => n + (tens[p] ?? small.indexOf(p)), 0));
  const m = /^What is ([a-z-]+) plus ([a-z-]+)\?$/.exec(question);
  assert.ok(m, question);
  assert.doesNotMatch(question, /\d/, 'the sum must be read, not seen');
  return value(m[1]) + value(m[2]);
}

test('host functions log, and more apps opens a new tab behind the grown-up gate', async () => {
  const { context, page, console, blocked } = await started();
  try {
    for (const [key, line] of [
      ['a', 'host loadAdmob'],
      ['s', 'host showAd'],
      ['h', 'host hideAd'],
    ]) {
      const from = console.mark();
      await page.keyboard.press(key);
      assert.equal(await console.waitFor(/^host /, { from }), line);
    }
    // The store is behind the grown-up gate: a wrong answer, Cancel and Escape open
    // nothing and hand the keys back to the game; the right answer opens the tab.
    const opened = [];
    context.on('page', (p) => opened.push(p));
    for (const how of ['wrong', 'Cancel', 'Escape']) {
      const from = console.mark();
      await page.keyboard.press('m');
      await console.waitFor(/^host showMoreApps/, { from });
      const answer = await gateAnswer(page);
      if (how === 'wrong') {
        await page.keyboard.type(String(answer + 1));
        await page.keyboard.press('Enter');
      } else if (how === 'Cancel') {
        await page.click('#grownup-cancel');
      } else {
        await page.keyboard.press('Escape');
      }
      assert.equal(await console.waitFor(/^host store gate/, { from }), 'host store gate closed', how);
      assert.equal(await page.locator('#grownup').count(), 0, how);
      // The game has its keys back: the demo still answers them.
      const again = console.mark();
      await page.keyboard.press('a');
      assert.equal(await console.waitFor(/^host /, { from: again }), 'host loadAdmob', how);
    }
    assert.equal(opened.length, 0, 'a tab opened without the right answer');
    const popup = context.waitForEvent('page');
    const from = console.mark();
    await page.keyboard.press('m');
    assert.equal(await console.waitFor(/^host showMoreApps/, { from }), 'host showMoreApps https://example.com/more-apps');
    // Typed digits are the gate's: the demo's own keys (a, s, h, m) never see them.
    await page.keyboard.type(String(await gateAnswer(page)));
    await page.click('#grownup-open');
    assert.equal(await console.waitFor(/^host store gate/, { from }), 'host store gate passed');
    const tab = await popup;
    await tab.waitForURL('https://example.com/more-apps');
    // noopener: the new tab cannot reach back into the game's page.
    assert.equal(await tab.evaluate(() => window.opener), null);
    assert.ok(blocked.includes('https://example.com/more-apps'), `blocked: ${blocked}`);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('an MP3 decodes and plays as music', async () => {
  const { context, page, console } = await started();
  try {
    // The whole stream was read: 2 s of sound, plus the encoder's padding.
    assert.match(await console.waitFor(/^demo (music|missing assets\/music)/), /^demo music mp3 2\.[01] s$/);
    await page.keyboard.press('p');
    assert.equal(await console.waitFor(/^demo music (playing|failed)/), 'demo music playing');
    // SDL's Web Audio output is live. (Headless chromium lets audio start
    // without a gesture, so the tap-to-play gate itself shows only in a
    // real browser.)
    assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), 'running');
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});

test('ending the main loop shows the thanks state', async () => {
  const { context, page, console } = await started();
  try {
    await page.keyboard.press('q');
    assert.match(await console.waitFor(/^demo end after \d+ frames$/), /^demo end/);
    await console.waitFor('game ended');
    await page.locator('#thanks').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#thanks').innerText(), 'Thanks for playing');
    assert.equal(await page.locator('#canvas').isVisible(), false);
    // The loop is gone: further input reaches nothing.
    const from = console.mark();
    await page.mouse.click(300, 400);
    await page.keyboard.press('a');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.deepEqual(console.lines.slice(from), []);
    assert.deepEqual(console.errors, []);
  } finally {
    await context.close();
  }
});
