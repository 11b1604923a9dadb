'use strict';
// Playing the game's page: frames, taps in the game's own points, and the
// design points of the way from the title to a dressed model.
const web = require('./browser');

// Lets the browser show `n` frames (each one a chance for the game to run one).
const animationFrames = (page, n) =>
  page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
        next(count);
      }),
    n,
  );

const frameCount = (page) => page.evaluate(() => Module._web_frameCount());

// Waits until the game has run `n` more frames than it had.
async function runFrames(page, n) {
  const target = (await frameCount(page)) + n;
  await page.waitForFunction((t) => Module._web_frameCount() >= t, target, { timeout: 30_000, polling: 'raf' });
}

// A touch or click at a design point (x, y: the game's points, y up).
async function tapGame(page, x, y, how = 'click') {
  const viewY = web.DESIGN.height - y;
  if (how === 'touch') await web.tapDesign(page, x, viewY);
  else await web.clickDesign(page, x, viewY);
}

// Design points of the way from the title to a dressed model.
const PLAY = [548.6, 379.3];
const MODEL_2 = [420, 430];
const DRESS_BUTTON = [230, 130];
const DRESS_2_CELL = [715, 560];
const EXIT_YES = [477, 445];
// From the title (30 frames in) through the selection to the dress-up screen
// with the second model, by the trace (the page opened with ?trace=1).
async function toDressUp(page, console) {
  await runFrames(page, 30);
  let from = console.mark();
  await tapGame(page, ...PLAY);
  await console.waitFor(/^\d+ director replace Selection /, { from });
  await runFrames(page, 70);
  from = console.mark();
  await tapGame(page, ...MODEL_2);
  await console.waitFor(/^\d+ director replace MakeUpLayer /, { from });
  return from;
}

module.exports = {
  toDressUp, animationFrames, frameCount, runFrames, tapGame, PLAY, MODEL_2, DRESS_BUTTON, DRESS_2_CELL, EXIT_YES };
