#!/usr/bin/env node
'use strict';
// The browser build's jank: every requestAnimationFrame interval of a whole
// play-through (the title, Play, the second model, the dress category, six
// dresses) on a 390x844 phone page at device scale 3, with the CPU throttled
// through the DevTools protocol (Emulation.setCPUThrottlingRate; 4x stands in
// for a mid-range phone), and a blank page's loop under the same conditions as
// the floor, and a page whose canvas, the game's size at the same device scale, is
// cleared every frame (the browser's own cost of showing that many pixels a
// frame: what no game code can go below). Prints, per rate and phase, p50, p99, the worst interval and the
// frames over 50 ms, then the targets: at 4x no interval above twice the blank
// page's worst, at 6x none above 50 ms, p50 equal to the floor's.
//
//   node bench/web_jank.js [--rates 1,4,6] [--scale 3] [--site build-web/game] [--blank-ms 3000]
//                          [--software-compositing] [--profile] [--busy] [--revisit] [--chromium-args "--js-flags=..."]
// (frames are composited in Chromium's GPU process on SwiftShader, as a phone composites
// on its GPU; --software-compositing reads every drawn frame back to the page instead, a
// cost of this machine that grows with the canvas's pixels.)
// (--scale: the device scale; 1 separates the software GL's fill cost from the game's.
// --query: more URL parameters for the game, e.g. nodecodeworkers to compare with
// every picture decoded on the main thread.
// --profile: the play-through under the sampling profiler; the five slowest frames
// with their main-thread self time by function, which the profiler's own cost slows.
// --busy: the page's main thread per phase from a trace: wall time, the time its tasks
// took, and how much of that went to animation-frame callbacks (the page's frame counter's
// and the game's) and to worker messages (how many, how long), with the first-call compiles
// (wasm.CompileLazy) and the collector's pauses: sums that this machine's noise moves far less
// than single frames, for A/Bs; then every task of 30 ms or more, by trace event.
// --revisit: a returning player, as an installed game is mostly played: the page is
// played through once with its service worker, then reloaded and measured, the
// program compiled from the browser's code cache (no first-call compiles) and every
// file from the worker's cache. Without it, each run is a first visit.)
//
// Needs the site (scripts/web-build.sh) and tests/web's packages (npm ci there).
// Figures only: nothing here is a pass or a fail.
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..');
const web = require(path.join(ROOT, 'tests/web/lib/browser'));
const { startServer } = require(path.join(ROOT, 'tests/web/lib/server'));
const { PLAYTHROUGH } = require(path.join(ROOT, 'tests/web/lib/playthrough'));
const { frameCount } = require(path.join(ROOT, 'tests/web/lib/game'));

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LONG_MS = 50;

// Records the start time of every animation frame, with named marks between.
function recordFrames() {
  window.jank = { times: [], marks: [] };
  const loop = (now) => {
    window.jank.times.push(now);
    requestAnimationFrame(loop);
  };
  requestAnimationFrame(loop);
}

async function throttled(context, page, rate) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return cdp;
}

function quantile(sorted, q) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function summary(intervals) {
  const sorted = [...intervals].sort((a, b) => a - b);
  return {
    frames: sorted.length,
    p50: quantile(sorted, 0.5),
    p99: quantile(sorted, 0.99),
    worst: sorted.length ? sorted[sorted.length - 1] : NaN,
    long: sorted.filter((v) => v > LONG_MS).length,
  };
}

// Intervals between frames, split at the marks: { phase: [ms, ...] }.
function phases({ times, marks }) {
  const out = {};
  marks.forEach((mark, i) => {
    const end = i + 1 < marks.length ? marks[i + 1].at : times.length;
    const list = (out[mark.phase] = out[mark.phase] || []);
    for (let k = Math.max(mark.at, 1); k < end; k++) list.push(times[k] - times[k - 1]);
  });
  return out;
}

async function blankFloor(browser, url, rate, ms, phone) {
  const { context, page } = await web.openPage(browser, url, {
    ...phone,
    prepare: (ctx, p) => throttled(ctx, p, rate),
  });
  try {
    await page.evaluate(recordFrames);
    await page.waitForTimeout(ms);
    const jank = await page.evaluate(() => window.jank);
    return summary(phases({ times: jank.times, marks: [{ phase: 'blank', at: 0 }] }).blank);
  } finally {
    await context.close();
  }
}

// A page-filling WebGL canvas at CSS size x devicePixelRatio, cleared to a new
// colour every frame: every frame then shows a whole canvas of new pixels.
const CANVAS_PAGE = `<!doctype html><meta name="viewport" content="width=device-width">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100%;height:100%}</style>
<canvas></canvas><script>
const c = document.querySelector('canvas');
c.width = Math.round(c.clientWidth * devicePixelRatio);
c.height = Math.round(c.clientHeight * devicePixelRatio);
const gl = c.getContext('webgl', { alpha: false, antialias: false });
let n = 0;
const draw = () => { n++; gl.clearColor((n % 60) / 60, 0.5, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(draw); };
requestAnimationFrame(draw);
</script>`;

// The slowest frames' main-thread self time by function: the profile's clock
// matched to the page's at Profiler.start.
function slowFrames(profile, startedAt, times, count = 5) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const stamps = [];
  let t = startedAt;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i] / 1000;
    stamps.push(t);
  }
  const frames = [];
  for (let k = 1; k < times.length; k++) frames.push({ k, from: times[k - 1], to: times[k] });
  frames.sort((a, b) => (b.to - b.from) - (a.to - a.from));
  return frames.slice(0, count).map(({ k, from, to }) => {
    const self = new Map();
    for (let i = 0; i < stamps.length; i++) {
      if (stamps[i] < from || stamps[i] > to) continue;
      const f = byId.get(profile.samples[i]).callFrame;
      const name = `${f.functionName || '(anonymous)'} ${f.url ? `${path.basename(f.url.split('?')[0])}:${f.lineNumber + 1}` : ''}`.trim();
      const dt = (stamps[i + 1] || stamps[i]) - stamps[i];
      self.set(name, (self.get(name) || 0) + dt);
    }
    return { frame: k, ms: to - from, self: [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 12) };
  });
}

// The page's main thread per phase from a trace of the play-through: its tasks'
// time (busy), the animation frames' and the worker messages' share of it. Less
// at the mercy of this machine's neighbours than frame intervals are, so two
// builds can be told apart by it; run at 1x it is the work itself.
function busyByPhase(trace, phaseNames) {
  const events = JSON.parse(trace.toString('utf8')).traceEvents || [];
  const threads = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain') threads.set(`${e.pid}:${e.tid}`, 0);
  }
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (threads.has(key)) threads.set(key, threads.get(key) + 1);
  }
  const main = [...threads.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  const marks = events.filter((e) => phaseNames.includes(e.name) && e.ph !== 'M').map((e) => ({ name: e.name, ts: e.ts }));
  marks.sort((a, b) => a.ts - b.ts);
  const on = events.filter((e) => `${e.pid}:${e.tid}` === main && e.ph === 'X' && e.dur !== undefined);
  const tasks = on.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
  const end = Math.max(...tasks.map((e) => e.ts + e.dur));
  return marks.map((mark, i) => {
    const to = i + 1 < marks.length ? marks[i + 1].ts : end;
    const within = (name) => on.filter((e) => e.name === name && e.ts >= mark.ts && e.ts < to);
    const sum = (list) => list.reduce((n, e) => n + e.dur, 0) / 1000;
    const frames = within('FireAnimationFrame');
    const messages = within('HandlePostMessage');
    // Top-level events only: a collection or a compile can nest in another of its kind.
    const outer = (list) => list.filter((e) => !list.some((o) => o !== e && o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur));
    return {
      phase: mark.name, wall: (to - mark.ts) / 1000, busy: sum(tasks.filter((e) => e.ts >= mark.ts && e.ts < to)),
      frames: frames.length, frameMs: sum(frames), messages: messages.length, messageMs: sum(messages),
      compileMs: sum(outer(within('wasm.CompileLazy'))), gcMs: sum(outer([...within('MajorGC'), ...within('MinorGC')])),
      long: longTasks(on, tasks.filter((e) => e.ts >= mark.ts && e.ts < to && e.dur >= LONG_TASK_MS * 1000)),
    };
  });
}

// What ran in each long task: self time (an event's time less its children's) by
// event name, the largest first. Events nest on one thread, so a stack sweep
// over them sorted by start finds each one's parent.
const LONG_TASK_MS = 30;
function longTasks(events, long) {
  return long.map((task) => {
    const inside = events
      .filter((e) => e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const self = new Map();
    const stack = [];
    const add = (name, us) => self.set(name, (self.get(name) || 0) + us);
    for (const e of inside) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      if (stack.length) add(stack[stack.length - 1].name, -e.dur);
      add(e.name, e.dur);
      stack.push(e);
    }
    const top = [...self.entries()].filter(([, us]) => us > 0).sort((a, b) => b[1] - a[1]).slice(0, 6);
    return { ms: task.dur / 1000, self: top.map(([name, us]) => [name, us / 1000]) };
  });
}

// The play-through's taps and frames from the current screen on; onPhase(name) at
// each phase's start. Waits are polled in the page's own frame callback (as
// tests/web/lib/game.js waits): an interval poller would run in the page every
// 50 ms, inside the frames measured.
async function playSteps(page, box, onPhase = async () => {}) {
  let target = await frameCount(page);
  for (const step of PLAYTHROUGH) {
    if (step.phase) await onPhase(step.phase);
    if (step.tap) {
      const p = web.designInBox(box, step.tap[0], step.tap[1]);
      await page.touchscreen.tap(p.x, p.y);
      target += 2;
    } else {
      target += step.frames;
    }
    await page.waitForFunction((t) => Module._web_frameCount() >= t, target, { timeout: 120_000, polling: 'raf' });
  }
}

// revisit: a returning player's play. The page, with its service worker, is played
// through once unmeasured, then reloaded: the program then comes compiled from the
// browser's code cache and the files from the worker's cache.
async function playThrough(browser, url, rate, phone, { profile = false, busy = false, revisit = false } = {}) {
  const { context, page, console } = await web.openPage(browser, url, {
    ...phone,
    prepare: (ctx, p) => throttled(ctx, p, rate),
  });
  try {
    await web.startGame(page);
    await console.waitFor(/^web first frame \d+ ms$/, { timeout: 120_000 });
    if (revisit) {
      // The worker's answer either way: a page that says it is not cached fails now, not at the timeout.
      const cached = await console.waitFor(/^web: (not )?cached for offline play/, { timeout: 300_000 });
      if (cached !== 'web: cached for offline play') throw new Error(`--revisit: ${cached}`);
      await playSteps(page, await web.canvasBox(page));
      const from = console.mark();
      await page.reload();
      await web.startGame(page);
      await console.waitFor(/^web first frame \d+ ms$/, { timeout: 120_000, from });
    }
    let cdp = null;
    let startedAt = 0;
    if (profile) {
      cdp = await context.newCDPSession(page);
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 1000 });
      await cdp.send('Profiler.start');
      startedAt = await page.evaluate(() => performance.now());
    }
    // The canvas's box before the frames are recorded: a tap then runs no query in the page.
    const box = await web.canvasBox(page);
    await page.evaluate(recordFrames);
    if (busy) await browser.startTracing(page, { categories: ['toplevel', 'devtools.timeline', 'blink.user_timing', 'v8', 'v8.wasm', 'disabled-by-default-v8.gc'] });
    // Per phase, the pictures the frame that drew them still had to upload.
    const uploads = [];
    const countUploads = (phase) =>
      page.evaluate(() => (Module._web_uploadsWhenDrawn ? [Module._web_uploadsWhenDrawn(0), Module._web_uploadsWhenDrawn(1)] : [0, 0]))
        .then((n) => uploads.push({ phase, pictures: n[0], bytes: n[1] }));
    const mark = (phase) =>
      page.evaluate((name) => {
        window.jank.marks.push({ phase: name, at: window.jank.times.length });
        performance.mark(name);
      }, phase).then(() => countUploads(phase));
    await playSteps(page, box, mark);
    const jank = await page.evaluate(() => window.jank);
    await countUploads('');
    const result = {};
    result.uploads = uploads.slice(0, -1).map((u, i) => ({ phase: u.phase, pictures: uploads[i + 1].pictures - u.pictures, bytes: uploads[i + 1].bytes - u.bytes }));
    if (busy) result.busy = busyByPhase(await browser.stopTracing(), [...new Set(jank.marks.map((m) => m.phase))]);
    for (const [phase, list] of Object.entries(phases(jank))) result[phase] = summary(list);
    result.errors = console.errors;
    if (cdp) result.slow = slowFrames((await cdp.send('Profiler.stop')).profile, startedAt, jank.times);
    return result;
  } finally {
    await context.close();
  }
}

const ms = (v) => (Number.isFinite(v) ? v.toFixed(1) : '-').padStart(7);

function table(rate, scale, floor, canvas, play) {
  const lines = [`${rate}x CPU, scale ${scale}   frames     p50     p99   worst  >${LONG_MS}ms`];
  const row = (name, s) => lines.push(`  ${name.padEnd(16)} ${String(s.frames).padStart(6)} ${ms(s.p50)} ${ms(s.p99)} ${ms(s.worst)} ${String(s.long).padStart(6)}`);
  row('blank page', floor);
  row('cleared canvas', canvas);
  for (const [phase, s] of Object.entries(play)) if (!['errors', 'slow', 'busy', 'uploads'].includes(phase)) row(phase, s);
  return lines.join('\n');
}

function targets(rate, floor, play) {
  const all = Object.entries(play).filter(([k]) => !['errors', 'slow', 'busy', 'uploads'].includes(k)).map(([, s]) => s);
  const worst = Math.max(...all.map((s) => s.worst));
  const p50 = Math.max(...all.map((s) => s.p50));
  const out = [];
  const say = (ok, text) => out.push(`  ${ok ? 'met    ' : 'NOT MET'} ${text}`);
  if (rate === 4) say(worst <= 2 * floor.worst, `4x: worst ${worst.toFixed(1)} ms <= 2 x blank worst (${(2 * floor.worst).toFixed(1)} ms)`);
  if (rate === 6) say(worst <= LONG_MS, `6x: worst ${worst.toFixed(1)} ms <= ${LONG_MS} ms`);
  say(Math.abs(p50 - floor.p50) <= 1, `${rate}x: p50 ${p50.toFixed(1)} ms = blank p50 ${floor.p50.toFixed(1)} ms`);
  return out.join('\n');
}

// { rate: { floor, play } } for each rate, printed as it goes through `print`.
async function runJank({ site = path.join(ROOT, 'build-web/game'), rates = [1, 4, 6], scale = 3, blankMs = 3000, query = '', gpu = true, profile = false, busy = false, revisit = false, browserArgs = [], print = console.log } = {}) {
  const phone = { ...PHONE, deviceScaleFactor: scale };
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`${site}/index.html missing: run scripts/web-build.sh`);
  const server = await startServer(site);
  // A page with nothing on it, from the same server.
  server.intercept = (rel, req, res) => {
    if (rel !== '/blank.html' && rel !== '/canvas.html') return false;
    res.writeHead(200, { 'content-type': 'text/html' });
    res.end(rel === '/canvas.html' ? CANVAS_PAGE : '<!doctype html><meta name="viewport" content="width=device-width"><title>blank</title>');
    return true;
  };
  const browser = await web.launchBrowser({ gpu, args: browserArgs });
  print(`compositing: ${gpu ? 'GPU process (SwiftShader)' : 'software, frames read back to the page'}`);
  const results = {};
  try {
    for (const rate of rates) {
      const floor = await blankFloor(browser, `${server.url}blank.html`, rate, blankMs, phone);
      const canvas = await blankFloor(browser, `${server.url}canvas.html`, rate, blankMs, phone);
      // ?nosw unless revisiting: a first visit's decoding, not a worker's cache warming.
      const search = [revisit ? '' : 'nosw', query].filter(Boolean).join('&');
      const play = await playThrough(browser, `${server.url}${search ? `?${search}` : ''}`, rate, phone, { profile, busy, revisit });
      results[rate] = { floor, canvas, play };
      print(table(rate, scale, floor, canvas, play));
      print(targets(rate, floor, play));
      print(`  uploaded when drawn: ${play.uploads.map((u) => `${u.phase} ${u.pictures} (${(u.bytes / 1048576).toFixed(1)} MB)`).join(', ')}`);
      if (play.busy) {
        print('  main thread       wall    busy  rAF calls  rAF ms  messages  msgs ms  compile       gc');
        for (const b of play.busy) {
          print(`  ${b.phase.padEnd(14)} ${ms(b.wall)} ${ms(b.busy)} ${String(b.frames).padStart(10)} ${ms(b.frameMs)} ${String(b.messages).padStart(9)} ${ms(b.messageMs)}  ${ms(b.compileMs)}  ${ms(b.gcMs)}`);
        }
        for (const b of play.busy) {
          for (const t of b.long) print(`  ${b.phase}: a ${t.ms.toFixed(1)} ms task: ${t.self.map(([n, v]) => `${n} ${v.toFixed(1)}`).join(', ')}`);
        }
      }
      for (const f of play.slow || []) {
        print(`  frame ${f.frame}: ${f.ms.toFixed(1)} ms; main-thread self time:`);
        for (const [name, msSelf] of f.self) print(`    ${msSelf.toFixed(1).padStart(6)} ms  ${name}`);
      }
    }
  } finally {
    await browser.close();
    server.intercept = null;
    await server.close();
  }
  return results;
}

module.exports = { runJank, summary, phases };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  runJank({
    site: path.resolve(option('--site', path.join(ROOT, 'build-web/game'))),
    rates: option('--rates', '1,4,6').split(',').map(Number).filter((n) => n >= 1),
    blankMs: Number(option('--blank-ms', '3000')),
    scale: Number(option('--scale', '3')) || 3,
    query: option('--query', ''),
    gpu: !args.includes('--software-compositing'),
    profile: args.includes('--profile'),
    busy: args.includes('--busy'),
    revisit: args.includes('--revisit'),
    browserArgs: option('--chromium-args', '').split(' ').filter(Boolean),
  }).catch((e) => {
    console.error(`web_jank: ${e.message}`);
    process.exit(1);
  });
}
