'use strict';
// What every browser test file sets up: the built site it drives, the desktop
// runner it compares with, one browser for the file's tests (and, for files
// whose tests share it, one server on the site), and the game started at its
// first frame.
const fs = require('node:fs');
const path = require('node:path');
const { before, after } = require('node:test');
const web = require('./browser');
const { startServer } = require('./server');

const ROOT = path.resolve(__dirname, '../../..');
const siteOf = (target) => path.join(process.env.WEB_BUILD_DIR || path.join(ROOT, 'build-web'), target);
const SITE = siteOf('game');
// The desktop build of the same tree (scripts/test.sh makes it), for the
// reference pictures and traces.
const RUNNER = process.env.DRESSUP_RUNNER || path.join(ROOT, 'build', 'dressup');
// The game's design size as the page's size; a phone's width on a short page.
const DESIGN_VIEWPORT = { width: 768, height: 1024 };
const PHONE_VIEWPORT = { width: 390, height: 520 };
const FIRST_FRAME = /^web first frame (\d+) ms$/;

// Registers the file's before/after: `shared.browser`, and `shared.server` on
// the site with { serve: true }. The site must hold `needs` (built by
// scripts/web-build.sh TARGET).
function useBrowser({ target = 'game', serve = false, needs = 'index.html' } = {}) {
  const site = siteOf(target);
  const shared = { site, browser: null, server: null };
  before(async () => {
    if (!fs.existsSync(path.join(site, needs))) {
      throw new Error(`${site}/${needs} missing: run scripts/web-build.sh${target === 'game' ? '' : ` ${target}`} first`);
    }
    if (serve) shared.server = await startServer(site);
    shared.browser = await web.launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// Opens the game on the shared server (URL query `query`), taps the gate and
// waits for the first frame.
async function startedGame(shared, query = '', options = {}) {
  const session = await web.openPage(shared.browser, shared.server.url + query, { viewport: DESIGN_VIEWPORT, ...options });
  await web.startGame(session.page);
  await session.console.waitFor(FIRST_FRAME);
  return session;
}

module.exports = { ROOT, SITE, RUNNER, DESIGN_VIEWPORT, PHONE_VIEWPORT, FIRST_FRAME, siteOf, useBrowser, startedGame };
