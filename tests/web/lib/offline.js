'use strict';
// What the offline tests share: the files a site's worker keeps, the caches a page
// holds, and visits that play to the dress-up screen.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./browser');
const { runFrames, toDressUp } = require('./game');

const { FIRST_FRAME } = require('./site');
const MISSING = / texture missing |missing picture/;

// The files a site's worker keeps, as paths on the server.
function workerFiles(site) {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const version = /const VERSION = "([0-9a-f]+)";/.exec(text)[1];
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]);
  return { version, paths: files.map((f) => (f === './' ? '/index.html' : `/${f}`)) };
}

// Every cache of the page's origin: name -> paths kept.
const cacheState = (page) =>
  page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname);
    }
    return out;
  });

const wholeIn = (state, build) => {
  const kept = new Set(state[`dressup-${build.version}`] || []);
  return build.paths.every((p) => kept.has(p));
};

// Plays from the title to the dress-up screen, every picture at hand.
async function playsToDressUp(page, console) {
  await page.locator('#play').click();
  await console.waitFor(FIRST_FRAME, { timeout: 30_000 });
  await toDressUp(page, console);
  await runFrames(page, 60);
  assert.deepEqual(console.lines.filter((l) => MISSING.test(l)), []);
}

// A first visit that plays and waits until the worker holds the whole build.
async function keptVisit(context, server) {
  const page = await context.newPage();
  const console = web.collectConsole(page);
  await page.goto(server.url + '?trace=1');
  await page.locator('#play').click();
  await console.waitFor('web: cached for offline play', { timeout: 60_000 });
  return { page, console };
}

async function offlineVisit(context, server) {
  await server.close();
  await context.setOffline(true);
  const page = await context.newPage();
  const console = web.collectConsole(page);
  await page.goto(server.url + '?trace=1');
  await playsToDressUp(page, console);
  return { page, console };
}

module.exports = { FIRST_FRAME, MISSING, workerFiles, cacheState, wholeIn, playsToDressUp, keptVisit, offlineVisit };
