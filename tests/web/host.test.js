'use strict';
// platform/web/host.js on its own: evaluated the way emscripten's library
// loader sees it, with a recording window, console and Module.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { test } = require('node:test');

const HOST_JS = path.resolve(__dirname, '../../platform/web/host.js');

// Strings are passed as "pointers": here, keys into a small fake heap.
function loadHost({ withGameEndedHook = true, gateAnswers = true } = {}) {
  const heap = new Map();
  const log = [];
  const opened = [];
  const gates = [];
  const bodyClasses = new Set();
  const endedCalls = [];
  const sandbox = {
    LibraryManager: { library: {} },
    mergeInto(target, source) {
      Object.assign(target, source);
    },
    UTF8ToString: (ptr) => heap.get(ptr),
    console: { log: (line) => log.push(line) },
    // The program's print (Module.print), which the library's lines go through.
    out: (line) => log.push(line),
    URL,
    window: {
      location: { href: 'http://127.0.0.1:8080/index.html' },
      open: (...args) => {
        opened.push(args);
        return null;
      },
    },
    document: { body: { classList: { add: (c) => bodyClasses.add(c) } } },
    // The grown-up gate's page side is tested in the browser (demo.test.js); here it
    // answers at once, rightly or not.
    dressupGrownUpGate: (open) => {
      gates.push(true);
      if (gateAnswers) open();
    },
    Module: withGameEndedHook ? { onGameEnded: () => endedCalls.push(true) } : {},
  };
  vm.runInNewContext(fs.readFileSync(HOST_JS, 'utf8'), sandbox, { filename: HOST_JS });
  const lib = sandbox.LibraryManager.library;
  let next = 16;
  const str = (s) => {
    heap.set(next, s);
    return next++;
  };
  return { lib, str, log, opened, gates, bodyClasses, endedCalls };
}

test('the host library defines exactly the five C functions', () => {
  const { lib } = loadHost();
  // "$name" entries are JavaScript helpers and "__deps" their wiring, not C functions.
  const cFunctions = Object.keys(lib).filter((k) => !k.startsWith('$') && !k.endsWith('__deps'));
  assert.deepEqual(cFunctions.sort(), [
    'web_gameEnded',
    'web_hideAd',
    'web_loadAdmob',
    'web_showAd',
    'web_showMoreApps',
  ]);
});

test('ad calls only log their name', () => {
  const { lib, log, opened } = loadHost();
  lib.web_loadAdmob();
  lib.web_showAd();
  lib.web_hideAd();
  assert.deepEqual(log, ['host loadAdmob', 'host showAd', 'host hideAd']);
  assert.deepEqual(opened, []);
});

test('showMoreApps logs the address and opens only web addresses, without opener', () => {
  const cases = [
    ['https://example.com/apps?id=1', true],
    ['http://127.0.0.1:9/more', true],
    ['more.html', true], // relative to the page: still a web address
    ['javascript:alert(1)', false],
    ['market://details?id=x', false],
    ['data:text/html,hi', false],
    ['', false],
  ];
  for (const [url, opens] of cases) {
    const { lib, str, log, opened, gates } = loadHost();
    lib.web_showMoreApps(str(url));
    assert.equal(log[0], `host showMoreApps ${url}`, url);
    assert.deepEqual(opened, opens ? [[url, '_blank', 'noopener']] : [], url);
    // Only a web address gets as far as the gate.
    assert.equal(gates.length, opens ? 1 : 0, url);
  }
  // The gate not passed: nothing opens.
  const shut = loadHost({ gateAnswers: false });
  shut.lib.web_showMoreApps(shut.str('https://example.com/apps'));
  assert.deepEqual([shut.gates.length, shut.opened.length], [1, 0]);
  // A null pointer is an empty address, not a crash.
  const { lib, log, opened } = loadHost();
  lib.web_showMoreApps(0);
  assert.equal(log[0], 'host showMoreApps ');
  assert.deepEqual(opened, []);
});

test('gameEnded hands over to the page, or marks the body itself', () => {
  const hooked = loadHost();
  hooked.lib.web_gameEnded();
  assert.deepEqual(hooked.endedCalls, [true]);
  assert.deepEqual([...hooked.bodyClasses], []);

  const plain = loadHost({ withGameEndedHook: false });
  plain.lib.web_gameEnded();
  assert.deepEqual([...plain.bodyClasses], ['ended']);
});
