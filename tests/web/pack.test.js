'use strict';
// The browser build's packed assets (build-web/game): every file of assets/ is
// in exactly one pack, intact; every packed picture decodes to within a mean
// difference of 1.0 per channel of its PNG; and the download order brings each
// picture in no later than the screen that first shows it (checked against the
// desktop runner's trace of a play-through).
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { decodePng, decodePam, channelDifference } = require('../../platform/web/png');
const { crc32 } = require('../../platform/web/loader');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(process.env.WEB_BUILD_DIR || path.join(ROOT, 'build-web'), 'game');
const ASSETS = path.join(ROOT, 'assets');
const RUNNER = process.env.DRESSUP_RUNNER || path.join(ROOT, 'build', 'dressup');
const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8'));
const packs = manifest.packs.map((p) => fs.readFileSync(path.join(SITE, p.url)));
const bytesOf = (f) => packs[f.pack].subarray(f.offset, f.offset + f.size);
const hex = (n) => n.toString(16).padStart(8, '0');

test('every asset is packed once, with the size and checksum the manifest gives', () => {
  // The standard CRC-32 check value, so the packer and the page agree with the world.
  assert.equal(crc32(Buffer.from('123456789')), 0xcbf43926);
  const names = fs.readdirSync(ASSETS, { withFileTypes: true }).filter((d) => d.isFile()).map((d) => d.name).sort();
  assert.deepEqual(manifest.files.map((f) => f.name).sort(), names);
  manifest.packs.forEach((p, i) => {
    assert.equal(packs[i].length, p.size, p.url);
    assert.equal(hex(crc32(packs[i])), p.crc, p.url);
  });
  for (const f of manifest.files) {
    assert.equal(hex(crc32(bytesOf(f))), f.crc, f.name);
    if (!f.name.endsWith('.png')) assert.ok(bytesOf(f).equals(fs.readFileSync(path.join(ASSETS, f.name))), f.name);
  }
});

test('packed pictures keep their size and differ from the PNG by at most 1.0 per channel', (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-pack-'));
  let png = 0;
  let packed = 0;
  let worst = { difference: 0, name: '' };
  try {
    for (const f of manifest.files.filter((e) => e.name.endsWith('.png'))) {
      const original = decodePng(fs.readFileSync(path.join(ASSETS, f.name)));
      assert.deepEqual([f.width, f.height], [original.width, original.height], f.name);
      png += fs.statSync(path.join(ASSETS, f.name)).size;
      packed += f.size;
      let decoded = original;
      if (f.format === 'webp') {
        const webp = path.join(dir, 'p.webp');
        fs.writeFileSync(webp, bytesOf(f));
        decoded = decodePam(execFileSync('dwebp', ['-quiet', '-pam', webp, '-o', '-'], { maxBuffer: 1 << 28 }));
      } else {
        assert.equal(f.format, 'png', f.name);
      }
      const difference = Math.max(...channelDifference(original, decoded));
      assert.ok(difference <= 1.0, `${f.name}: mean difference ${difference.toFixed(3)}`);
      if (difference >= worst.difference) worst = { difference, name: f.name };
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  t.diagnostic(`pictures ${png} -> ${packed} bytes; largest mean difference ${worst.difference.toFixed(3)} (${worst.name})`);
});

test('each screen finds its pictures in its own group or an earlier one', (t) => {
  if (!fs.existsSync(RUNNER)) {
    t.skip(`no desktop build at ${RUNNER}`);
    return;
  }
  // Every scenario script the runner tests with, each with its own arguments.
  const dir = path.join(ROOT, 'tests', 'scenarios');
  const groupOf = Object.fromEntries(manifest.files.map((f) => [f.name, manifest.groups.indexOf(manifest.packs[f.pack].group)]));
  const own = {
    HelloWorld: manifest.groups.indexOf('title'),
    Selection: manifest.groups.indexOf('selection'),
    MakeUpLayer: manifest.groups.indexOf('dressup'),
  };
  const late = new Set();
  let loads = 0;
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.script'))) {
    const script = fs.readFileSync(path.join(dir, name), 'utf8');
    const args = (/^# args: (.*)$/m.exec(script) || [, ''])[1].split(/\s+/).filter(Boolean);
    if (args.some((a) => a.startsWith('--size') || a.startsWith('--origin'))) continue;
    const trace = execFileSync(RUNNER, ['--headless', ...args, '--script', '-', '--trace', '-'], {
      input: script.replace(/^(screenshot|dump) (?!-).*$/gm, '# $&'),
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
      cwd: os.tmpdir(),
    }).toString();
    // A screen is built in the handler that asks for it, so its pictures load on
    // the frame of its run or replace line, just before it.
    const lines = trace.split('\n').map((l) => l.split(' '));
    const builtOn = {};
    for (const w of lines) if (w[1] === 'director' && (w[2] === 'run' || w[2] === 'replace')) builtOn[w[0]] = w[3];
    let screen = 'HelloWorld';
    for (const w of lines) {
      if (w[1] === 'director' && (w[2] === 'run' || w[2] === 'replace')) screen = w[3];
      if (w[1] !== 'texture' || w[2] !== 'load') continue;
      loads++;
      // On the dress-up screen, what it builds at once must be in; the garments
      // it puts on later and the showcase's pictures may still be on their way.
      const building = builtOn[w[0]];
      if (building && groupOf[w[3]] > own[building]) late.add(`${w[3]} building ${building} (${name})`);
      if (!building && screen !== 'MakeUpLayer' && groupOf[w[3]] > own[screen]) late.add(`${w[3]} on ${screen} (${name})`);
    }
  }
  assert.ok(loads > 500, `only ${loads} pictures loaded by the scenarios`);
  assert.deepEqual([...late], []);
});
