'use strict';
// The play-through the trace test and the jank benchmark share: the title, Play,
// the second model, the dress category and six dresses (the column's next block
// for the last two), as steps in view points of a 768x1024 visible area (y down,
// whole points, so a browser's mouse lands where the runner's taps do).
const web = require('./browser');

const PLAYTHROUGH = [
  { phase: 'title idle', frames: 30 },
  { phase: 'to selection', tap: [549, 645] },
  { frames: 70 },
  { phase: 'to dress-up', tap: [420, 594] },
  { frames: 130 },
  { phase: 'garment picks', tap: [230, 894] },
  { frames: 2 },
  ...[344, 464, 584, 704, 809, 344, 464].flatMap((y) => [{ tap: [715, y] }, { frames: 30 }]),
];

// The same steps as a headless runner script (`tap` there is down, a frame, up, a frame).
function runnerScript(steps = PLAYTHROUGH) {
  return steps.map((s) => (s.tap ? `tap ${s.tap[0]} ${s.tap[1]}` : `frames ${s.frames}`)).join('\n') + '\n';
}

// Frames the steps run, taps included.
const frameTotal = (steps = PLAYTHROUGH) => steps.reduce((n, s) => n + (s.tap ? 2 : s.frames), 0);

// Runs the game on a page opened with ?frames=0 exactly as the runner runs the
// script: each tap is the mouse down, one frame, up, one frame.
async function playPaused(page, console, steps = PLAYTHROUGH) {
  let frame = await page.evaluate(() => Module._web_frameCount());
  const run = async (n) => {
    const from = console.mark();
    frame += n;
    await page.evaluate((k) => Module._web_step(k), n);
    await console.waitFor(`web paused at frame ${frame}`, { from, timeout: 60_000 });
  };
  for (const s of steps) {
    if (!s.tap) {
      await run(s.frames);
      continue;
    }
    const p = await web.designToPage(page, s.tap[0], s.tap[1]);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await run(1);
    await page.mouse.up();
    await run(1);
  }
}

// Trace lines (`<frame> <channel> <words>`) among a page's console lines.
const traceLines = (lines) => lines.filter((l) => /^\d+ (alog|app|director|log|audio|host|texture) /.test(l));

module.exports = { PLAYTHROUGH, runnerScript, frameTotal, playPaused, traceLines };
