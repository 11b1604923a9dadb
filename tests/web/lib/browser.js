'use strict';
// Helpers to drive the browser build with the machine's own chromium
// (never a downloaded one) through playwright-core.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

// The size the game is laid out for; the page scales the canvas to fit.
const DESIGN = { width: 768, height: 1024 };

const CHROMIUM_ARGS = [
  '--headless',
  '--disable-gpu', // WebGL still works through SwiftShader
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--mute-audio',
];

// WEB_CHROMIUM overrides; otherwise the first chromium found on PATH.
function findChromium() {
  if (process.env.WEB_CHROMIUM) return process.env.WEB_CHROMIUM;
  const names = ['chromium', 'chromium-browser'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir || '.', name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // keep looking
      }
    }
  }
  throw new Error('chromium not found on PATH: run scripts/web-deps.sh (apt-get install chromium)');
}

// With the GPU process on SwiftShader, frames are composited there as a phone's GPU
// does; without it (the tests' default) each drawn WebGL frame is read back to the
// page's main thread, a cost that grows with the canvas and that no phone pays.
const GPU_COMPOSITING_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];

// Playwright gives every launch a fresh temporary profile (--user-data-dir)
// and, with the sandbox off, passes --no-sandbox. `gpu: true` composites in the GPU
// process (for timings); the default keeps the software path the tests were made on.
async function launchBrowser(options = {}) {
  const runningAsRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const base = options.gpu ? [...CHROMIUM_ARGS.filter((a) => a !== '--disable-gpu'), ...GPU_COMPOSITING_ARGS] : CHROMIUM_ARGS;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Root cannot use chromium's sandbox at all; others may ask for it.
    chromiumSandbox: !runningAsRoot && (options.sandbox ?? process.env.WEB_CHROMIUM_SANDBOX === '1'),
    args: [...base, ...(options.args || [])],
    timeout: options.timeout ?? 60_000,
  });
}

// Records console lines and page errors; waitFor resolves on a matching line.
function collectConsole(page) {
  const lines = [];
  const errors = [];
  const waiters = [];
  const check = () => {
    for (let i = waiters.length - 1; i >= 0; i--) {
      const w = waiters[i];
      const hit = lines.slice(w.from).find((l) => w.test(l));
      if (hit !== undefined) {
        waiters.splice(i, 1);
        clearTimeout(w.timer);
        w.resolve(hit);
      }
    }
  };
  page.on('console', (msg) => {
    const text = msg.text();
    // The page prints a frame's lines as one message.
    lines.push(...text.split('\n'));
    if (msg.type() === 'error') errors.push(text);
    check();
  });
  page.on('pageerror', (err) => {
    errors.push(`pageerror: ${err.message}`);
  });
  const toTest = (pattern) =>
    typeof pattern === 'string' ? (l) => l === pattern : (l) => pattern.test(l);
  return {
    lines,
    errors,
    // Resolves with the first line (at or after index `from`) that matches.
    waitFor(pattern, { timeout = 30_000, from = 0 } = {}) {
      return new Promise((resolve, reject) => {
        const w = { test: toTest(pattern), from, resolve };
        w.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          reject(new Error(`no console line matching ${pattern} within ${timeout} ms; got:\n${lines.join('\n')}`));
        }, timeout);
        waiters.push(w);
        check();
      });
    },
    mark() {
      return lines.length;
    },
  };
}

function isLoopback(url) {
  try {
    const { protocol, hostname } = new URL(url);
    if (protocol === 'data:' || protocol === 'blob:' || protocol === 'about:') return true;
    return hostname === '127.0.0.1' || hostname === 'localhost' || hostname === '[::1]';
  } catch {
    return false;
  }
}

// A new context and page on `url`. Requests that leave this machine are
// answered locally and listed in `blocked` (a "more apps" tab, for one).
// options: viewport {width, height}, hasTouch, isMobile, deviceScaleFactor, waitUntil (goto's,
// default 'load'), prepare(context, page) run before the page is opened,
// answerOffMachine (default true; false leaves requests alone, which keeps the
// browser's HTTP cache on: Playwright turns it off while it routes requests).
async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 600, height: 800 },
    hasTouch: !!options.hasTouch,
    isMobile: !!options.isMobile,
    ...(options.deviceScaleFactor ? { deviceScaleFactor: options.deviceScaleFactor } : {}),
  });
  const blocked = [];
  if (options.answerOffMachine !== false) await context.route(
    (u) => !isLoopback(u.href),
    (route) => {
      blocked.push(route.request().url());
      // A real (empty) page, so a tab opened there finishes its navigation.
      return route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>offline</title>' });
    },
  );
  const page = await context.newPage();
  const console = collectConsole(page);
  if (options.prepare) await options.prepare(context, page);
  await page.goto(url, { waitUntil: options.waitUntil || 'load' });
  return { context, page, console, blocked };
}

// Taps the "Tap to play" overlay; resolves once main() has started.
async function startGame(page) {
  await page.locator('#start').click();
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 30_000 });
}

// Page coordinates of a design point (768x1024, y down), whatever the scale.
async function designToPage(page, x, y) {
  return designInBox(await canvasBox(page), x, y);
}

// The canvas's box on the page, for designInBox: taken once, a play-through's taps
// run no query in the page (which a throttled page pays for in its frames).
async function canvasBox(page) {
  const box = await page.locator('#canvas').boundingBox();
  if (!box) throw new Error('canvas not visible');
  return box;
}

function designInBox(box, x, y) {
  return {
    x: box.x + (x * box.width) / DESIGN.width,
    y: box.y + (y * box.height) / DESIGN.height,
  };
}

async function clickDesign(page, x, y) {
  const p = await designToPage(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// Needs a context opened with hasTouch.
async function tapDesign(page, x, y) {
  const p = await designToPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A PNG of the canvas as shown, decoded: { width, height, pixel(x, y) } with
// x, y in design points.
async function canvasImage(page) {
  const png = await page.locator('#canvas').screenshot();
  const image = decodePng(png);
  const sx = image.width / DESIGN.width;
  const sy = image.height / DESIGN.height;
  return {
    ...image,
    png,
    at(x, y) {
      return image.pixel(Math.min(image.width - 1, Math.floor(x * sx)), Math.min(image.height - 1, Math.floor(y * sy)));
    },
  };
}

// A PNG (chromium's screenshots, the runner's pictures) decoded:
// { width, height, pixel(x, y) -> [r, g, b] }.
function decodePng(buf) {
  const { width, height, rgba } = require('../../../platform/web/png').decodePng(buf);
  return {
    width,
    height,
    pixel(x, y) {
      const i = (y * width + x) * 4;
      return [rgba[i], rgba[i + 1], rgba[i + 2]];
    },
  };
}

// Colours within `tolerance` per channel.
function near(actual, expected, tolerance = 12) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

module.exports = {
  DESIGN,
  CHROMIUM_ARGS,
  findChromium,
  launchBrowser,
  collectConsole,
  openPage,
  startGame,
  designToPage,
  canvasBox,
  designInBox,
  clickDesign,
  tapDesign,
  canvasImage,
  decodePng,
  near,
  isLoopback,
};
