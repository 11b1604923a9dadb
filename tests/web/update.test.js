'use strict';
// A new build deployed over one kept for offline play: at every moment one
// build is whole in the cache, only what changed is sent again, and the next
// offline visit plays the new build.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./lib/browser');
const { startServer } = require('./lib/server');
const { workerFiles, cacheState, wholeIn, keptVisit, offlineVisit } = require('./lib/offline');
const { crc32 } = require('../../platform/web/loader');

const { SITE, PHONE_VIEWPORT: VIEWPORT, useBrowser } = require('./lib/site');

const shared = useBrowser({ needs: 'assets.json' });

// Build B of the site in `site` (a copy of build A): the code changed (a line
// appended to index.js) and one pack changed (bytes appended after its files,
// so its name, size and checksum change); a new version for the worker.
function makeUpdate(site) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const pack = manifest.packs[manifest.packs.length - 1];
  const bytes = Buffer.concat([fs.readFileSync(path.join(site, pack.url)), Buffer.from('build B, one pack changed\n')]);
  const crc = crc32(bytes).toString(16).padStart(8, '0');
  const url = pack.url.replace(/\.[0-9a-f]{8}\.bin$/, `.${crc}.bin`);
  fs.rmSync(path.join(site, pack.url));
  fs.rmSync(path.join(site, `${pack.url}.br`), { force: true });
  fs.writeFileSync(path.join(site, url), bytes);
  const oldUrl = pack.url;
  Object.assign(pack, { url, size: bytes.length, crc });
  fs.writeFileSync(path.join(site, 'assets.json'), JSON.stringify(manifest));
  fs.appendFileSync(path.join(site, 'index.js'), '\n// build B\n');
  const { version } = workerFiles(site);
  const sw = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const newVersion = version.split('').reverse().join('');
  fs.writeFileSync(path.join(site, 'sw.js'), sw.replace(JSON.stringify(version), JSON.stringify(newVersion)).replace(oldUrl, url));
  for (const f of ['assets.json', 'index.js', 'sw.js']) fs.rmSync(path.join(site, `${f}.br`), { force: true });
  return { url: `/${url}` };
}

test('a build deployed over a kept one: a whole build in the cache at every moment, only the changed pack sent again, offline play of the new build', async (t) => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-deploy-'));
  const served = path.join(tmp, 'served');
  const next = path.join(tmp, 'next');
  fs.cpSync(SITE, served, { recursive: true });
  fs.cpSync(SITE, next, { recursive: true });
  const changed = makeUpdate(next);
  const buildA = workerFiles(served);
  const buildB = workerFiles(next);
  const server = await startServer(served);
  const context = await shared.browser.newContext({ viewport: VIEWPORT });
  try {
    let { page, console } = await keptVisit(context, server);
    assert.ok(wholeIn(await cacheState(page), buildA), 'build A kept');
    await page.close();

    // Deploy: the server has build B only.
    fs.rmSync(served, { recursive: true });
    fs.cpSync(next, served, { recursive: true });
    server.stats.reset();

    // The return visit stays on the title: while the game runs, Chromium starts
    // an update check about a minute late (the old build stays whole meanwhile).
    // The page asks for the update itself once build A is all in and kept.
    page = await context.newPage();
    console = web.collectConsole(page);
    await page.goto(server.url + '?trace=1');
    await console.waitFor('web: cached for offline play', { timeout: 60_000 });
    let samples = 0;
    let state = null;
    for (const until = Date.now() + 60_000; Date.now() < until; samples++) {
      state = await cacheState(page);
      assert.ok(wholeIn(state, buildA) || wholeIn(state, buildB), `no whole build kept: ${JSON.stringify(Object.keys(state))}`);
      if (Object.keys(state).length === 1 && wholeIn(state, buildB)) break;
      await new Promise((r) => setTimeout(r, 25));
    }
    t.diagnostic(`${samples} samples of the cache until build B alone was kept`);
    assert.deepEqual(Object.keys(state), [`dressup-${buildB.version}`]);
    assert.ok(console.lines.includes('web: update ready'));
    // Build A played on from its own cache; of the packs only the changed one came.
    assert.deepEqual(server.stats.requests.filter((r) => r.path.startsWith('/packs/')).map((r) => r.path), [changed.url]);
    await page.close();

    const offline = await offlineVisit(context, server);
    const code = await offline.page.evaluate(() => fetch('index.js').then((r) => r.text()));
    assert.ok(code.endsWith('\n// build B\n'), 'offline, the page runs build B');
    assert.deepEqual(offline.console.errors, []);
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
