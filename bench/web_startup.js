#!/usr/bin/env node
'use strict';
// The browser build's start-up on a phone: a first visit's first title frame
// with the CPU throttled through the DevTools protocol (4x stands in for a
// mid-range phone) and the link slowed by the server itself (one shared line,
// so the page and its service worker are throttled alike), against a bare page
// on the same line and CPU that only fetches the same title files and compiles
// the same wasm, and the same bare page with a WebGL canvas that shows one
// cleared frame. Each run prints, for each, the time of the last byte the first
// frame needs (ms since navigation), the end (the game's first frame, the bare
// page's compile done or its frame shown) and the work after the last byte; then
// the medians and the game's end over each bare page's.
//
//   node bench/web_startup.js [--runs 5] [--rate 4] [--down 9e6] [--rtt 150] [--site build-web/game]
//                              [--against OTHER_SITE] [--query nosw] [--tap-at MS] [--profile] [--software-compositing]
// (--tap-at: the play button tapped no sooner than MS after navigation, as a player who
// looks at the gate first; by default as soon as the page takes it.)
// (--against: another build's site run in the same rounds, after the game: an
// A/B on one machine state.)
// (--profile: one more game run under the sampling profiler, whose samples
// after the last byte are summed by function, then main()'s call tree in that time.)
//
// Needs the site (scripts/web-build.sh) and tests/web's packages (npm ci there).
// Figures only: nothing here is a pass or a fail.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..');
const web = require(path.join(ROOT, 'tests/web/lib/browser'));
const { startServer } = require(path.join(ROOT, 'tests/web/lib/server'));

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FIRST_FRAME = /^web first frame (\d+) ms$/;

// The bare page: the title's packs and the program fetched, the wasm compiled,
// nothing run. Prints "bare done <ms>". With `canvas`, the page also makes a
// page-filling WebGL canvas (the game's context attributes, at CSS size x
// devicePixelRatio) while it downloads and shows one cleared frame of it at the
// end: the browser's own cost of a first WebGL frame, which no game code can go
// below (on this machine's software GL, mostly the GPU process making the context).
function barePage(titleUrls, canvas = false) {
  return `<!doctype html><meta name="viewport" content="width=device-width"><title>bare</title>
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100%;height:100%}</style>
${canvas ? '<canvas></canvas>' : ''}<script>
(async () => {
  const urls = ${JSON.stringify(titleUrls)};
  const body = (u) => fetch(u).then((r) => r.arrayBuffer());
  const done = Promise.all([WebAssembly.compileStreaming(fetch('index.wasm')), body('index.js'), ...urls.map(body)]);
  const c = document.querySelector('canvas');
  if (c) {
    await new Promise((resolve) => setTimeout(resolve, 0));
    c.width = Math.round(c.clientWidth * devicePixelRatio);
    c.height = Math.round(c.clientHeight * devicePixelRatio);
    const gl = c.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
    await done;
    gl.clearColor(0.8, 0.3, 0.5, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    await new Promise((resolve) => requestAnimationFrame(resolve));
  } else {
    await done;
  }
  console.log('bare done ' + Math.round(performance.now()));
})();
</script>`;
}

// The last responseEnd (ms since navigation) of what was asked for before
// `end` (the later screens' packs are asked for after the first frame), less the
// tab's icons, which the browser fetches for itself and no frame waits for.
const lastByte = (page, end) =>
  page.evaluate((before) => {
    const ends = performance
      .getEntriesByType('resource')
      .filter((e) => e.startTime < before && !/\/icons\//.test(new URL(e.name).pathname))
      .map((e) => e.responseEnd);
    const nav = performance.getEntriesByType('navigation')[0];
    return Math.round(Math.max(nav ? nav.responseEnd : 0, ...ends));
  }, end);

// A fresh context on the game's origin, CPU throttled, then `url`.
async function openThrottled(browser, server, url, { rate, link }) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const console = web.collectConsole(page);
  // On the origin first: the navigation from about:blank changes the page's
  // process, and the emulation would stay with the old one.
  server.link = null;
  await page.goto(server.url + 'app.webmanifest');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  server.link = link;
  await page.addInitScript(() =>
    addEventListener('touchend', () => (window.benchTap = window.benchTap || performance.now()), { capture: true }),
  );
  await page.goto(url, { waitUntil: 'commit' });
  return { context, page, console, cdp };
}

// The play button tapped as soon as the page can take the tap (its early-tap
// script has run), with one touch of the protocol's own: a locator's click
// waits for steady frames and hit tests, which on a throttled, busy page lands
// the tap anywhere from 0.2 to 0.9 s later, sometimes after the last byte.
async function tapAtOnce(page, notBefore = 0) {
  for (;;) {
    const at = await page.evaluate((ms) => {
      if (!document.querySelector('script[src="loader.js"]') || performance.now() < ms) return null;
      const r = document.getElementById('play').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, notBefore);
    if (at) {
      await page.touchscreen.tap(at.x, at.y);
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

async function gameRun(browser, server, options, profile) {
  const url = `${server.url}${options.query ? `?${options.query}` : ''}`;
  const { context, page, console, cdp } = await openThrottled(browser, server, url, options);
  try {
    if (profile) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
      await cdp.send('Profiler.start');
    }
    const startedAt = profile ? await page.evaluate(() => performance.now()) : 0;
    await tapAtOnce(page, options.tapAt || 0);
    const end = Number(FIRST_FRAME.exec(await console.waitFor(FIRST_FRAME, { timeout: 180_000 }))[1]);
    const last = await lastByte(page, end);
    const tap = await page.evaluate(() => Math.round(window.benchTap || -1));
    const result = { last, end, after: end - last, tap, errors: console.errors };
    if (profile) result.profile = afterLastByte((await cdp.send('Profiler.stop')).profile, startedAt, last, end);
    return result;
  } finally {
    await context.close();
  }
}

async function bareRun(browser, server, options, canvas = false) {
  const { context, page, console } = await openThrottled(browser, server, `${server.url}${canvas ? 'bare-canvas' : 'bare'}.html`, options);
  try {
    const end = Number(/^bare done (\d+)$/.exec(await console.waitFor(/^bare done \d+$/, { timeout: 180_000 }))[1]);
    const last = await lastByte(page, end + 1);
    return { last, end, after: end - last, errors: console.errors };
  } finally {
    await context.close();
  }
}

// Self time (ms) of the samples between the last byte and the first frame, by
// function; the profile's clock is matched to the page's at Profiler.start. Also
// main()'s call tree in that time (total time a call, its callees below it).
function afterLastByte(profile, startedAt, from, to) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parentOf = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parentOf.set(c, n);
  const self = new Map();
  const total = new Map();
  let t = startedAt;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i] / 1000;
    if (t < from || t > to) continue;
    const node = byId.get(profile.samples[i]);
    const f = node.callFrame;
    const name = `${f.functionName || '(anonymous)'} ${f.url ? `${path.basename(f.url.split('?')[0])}:${f.lineNumber + 1}:${f.columnNumber + 1}` : ''}`.trim();
    const dt = (profile.timeDeltas[i + 1] || 0) / 1000;
    self.set(name, (self.get(name) || 0) + dt);
    for (let n = node; n; n = parentOf.get(n.id)) total.set(n.id, (total.get(n.id) || 0) + dt);
  }
  const tree = [];
  const walk = (n, depth) => {
    if ((total.get(n.id) || 0) < 2.5 || depth > 10) return;
    tree.push([depth, total.get(n.id), n.callFrame.functionName || '(anonymous)']);
    const children = (n.children || []).map((c) => byId.get(c)).sort((a, b) => (total.get(b.id) || 0) - (total.get(a.id) || 0));
    for (const c of children) walk(c, depth + 1);
  };
  const main = profile.nodes.filter((n) => n.callFrame.functionName === 'callMain').sort((a, b) => (total.get(b.id) || 0) - (total.get(a.id) || 0))[0];
  if (main) walk(main, 0);
  return { self: [...self.entries()].sort((a, b) => b[1] - a[1]), tree };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function runStartup({ site = path.join(ROOT, 'build-web/game'), against = '', runs = 5, rate = 4, down = 9e6, rtt = 150, query = '', tapAt = 0, profile = false, gpu = true, print = console.log } = {}) {
  if (!fs.existsSync(path.join(site, 'assets.json'))) throw new Error(`${site}/assets.json missing: run scripts/web-build.sh`);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const first = manifest.packs[0].group;
  const title = manifest.packs.filter((p) => p.group === first).map((p) => p.url);
  const server = await startServer(site);
  // Another build (main's, say) run in the same rounds: an A/B on one machine state.
  const other = against ? await startServer(against) : null;
  server.intercept = (rel, req, res) => {
    if (rel !== '/bare.html' && rel !== '/bare-canvas.html') return false;
    res.writeHead(200, { 'content-type': 'text/html' });
    res.end(barePage(title, rel === '/bare-canvas.html'));
    return true;
  };
  const browser = await web.launchBrowser({ gpu });
  print(`compositing: ${gpu ? 'GPU process (SwiftShader)' : 'software, frames read back to the page'}`);
  const game = [];
  const bare = [];
  const bareCanvas = [];
  const others = [];
  const link = { down, rtt };
  const options = { rate, link, query, tapAt };
  try {
    print(`${rate}x CPU, ${down / 1e6} Mbit/s, ${rtt} ms; ms since navigation   last byte    end  after last byte`);
    for (let run = 1; run <= runs; run++) {
      // Alternated, so a busy moment of the machine weighs on both.
      const b = await bareRun(browser, server, { rate, link });
      const bc = await bareRun(browser, server, { rate, link }, true);
      // The two builds take turns at going first.
      const first = other && run % 2 === 0 ? await gameRun(browser, other, options, false) : null;
      const g = await gameRun(browser, server, options, false);
      const o = other ? first || (await gameRun(browser, other, options, false)) : null;
      bare.push(b);
      bareCanvas.push(bc);
      game.push(g);
      if (o) others.push(o);
      const row = (name, r) =>
        `  ${name.padEnd(12)} ${String(r.last).padStart(8)} ${String(r.end).padStart(6)} ${String(r.after).padStart(8)}` +
        (r.tap !== undefined ? `   (tapped at ${r.tap})` : '');
      print(`run ${run} (load ${os.loadavg()[0].toFixed(2)})`);
      print(row('bare page', b));
      print(row('bare + canvas', bc));
      print(row('game', g));
      if (o) print(row('against', o));
      for (const [name, r] of [['game', g], ['against', o]]) {
        if (r && r.errors.length) print(`  ${name} errors: ${r.errors.join(' | ')}`);
      }
    }
    const m = (list, key) => median(list.map((r) => r[key]));
    print(`median of ${runs}: bare page ${m(bare, 'end')} ms (${m(bare, 'after')} after its last byte), ` +
      `game first frame ${m(game, 'end')} ms (${m(game, 'after')} after its last byte)`);
    print(`  game / bare page: ${(m(game, 'end') / m(bare, 'end')).toFixed(2)} x; ` +
      `bare page with a WebGL canvas ${m(bareCanvas, 'end')} ms, game / that: ${(m(game, 'end') / m(bareCanvas, 'end')).toFixed(2)} x`);
    if (other) {
      print(`  against (${path.relative(process.cwd(), against) || against}): first frame ${m(others, 'end')} ms ` +
        `(${m(others, 'after')} after its last byte), ${(m(others, 'end') / m(bare, 'end')).toFixed(2)} x the bare page`);
    }
    if (profile) {
      const p = await gameRun(browser, server, options, true);
      print(`profiled run: last byte ${p.last} ms, first frame ${p.end} ms; self time after the last byte:`);
      for (const [name, msSelf] of p.profile.self.slice(0, 25)) print(`  ${msSelf.toFixed(1).padStart(7)} ms  ${name}`);
      print("main()'s calls in that time (2.5 ms or more, total a call):");
      for (const [depth, msTotal, name] of p.profile.tree) {
        print(`  ${msTotal.toFixed(1).padStart(7)} ms  ${'  '.repeat(depth)}${name.replace(/std::__2::/g, 'std::').slice(0, 120)}`);
      }
    }
  } finally {
    await browser.close();
    server.link = null;
    server.intercept = null;
    await server.close();
    if (other) {
      other.link = null;
      await other.close();
    }
  }
  return { game, bare, bareCanvas, against: others };
}

module.exports = { runStartup };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  runStartup({
    site: path.resolve(option('--site', path.join(ROOT, 'build-web/game'))),
    against: option('--against', '') ? path.resolve(option('--against', '')) : '',
    runs: Math.max(1, Number(option('--runs', '5'))),
    rate: Number(option('--rate', '4')) || 4,
    down: Number(option('--down', '9e6')),
    rtt: Number(option('--rtt', '150')),
    query: option('--query', ''),
    tapAt: Number(option('--tap-at', '0')) || 0,
    profile: args.includes('--profile'),
    gpu: !args.includes('--software-compositing'),
  }).catch((e) => {
    console.error(`web_startup: ${e.message}`);
    process.exit(1);
  });
}
