'use strict';
// The jank benchmark (bench/web_jank.js) in report-only form: its figures go to
// the test report; only that it ran through and the page logged no error is checked.
// Quick by default: 4x CPU at device scale 1 (at scale 3 SwiftShader fills 3 million
// pixels a frame on the CPU and the run takes a minute);
// WEB_JANK_RATES and WEB_JANK_SCALE choose others (bench/web_jank.js runs the full set by hand).
const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');
const { runJank } = require('../../bench/web_jank');

const SITE = path.join(process.env.WEB_BUILD_DIR || path.resolve(__dirname, '../../build-web'), 'game');

test('the jank benchmark runs the play-through and reports its frame intervals', async (t) => {
  const rates = (process.env.WEB_JANK_RATES || '4').split(',').map(Number).filter((n) => n >= 1);
  const scale = Number(process.env.WEB_JANK_SCALE) || 1;
  const print = (text) => text.split('\n').forEach((line) => t.diagnostic(line));
  const results = await runJank({ site: SITE, rates, scale, blankMs: 1000, print });
  for (const rate of rates) {
    const { floor, play } = results[rate];
    assert.ok(floor.frames > 0, `${rate}x: no blank-page frames`);
    for (const phase of ['title idle', 'to selection', 'to dress-up', 'garment picks']) {
      assert.ok(play[phase] && play[phase].frames > 0, `${rate}x: no frames in ${phase}`);
    }
    assert.deepEqual(play.errors, []);
  }
});
