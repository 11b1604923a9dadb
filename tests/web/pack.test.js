'use strict';
// The browser build's packed assets (build-web/game): every file of assets/ is
// in exactly one pack, intact; every packed picture decodes to within a mean
// difference of 1.0 per channel of its PNG; the music loops, re-encoded
// smaller, keep their channels, rate, length and seam, the same bytes on every
// build; and the download order brings each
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
const { mp3Header, packSound, MUSIC_KBPS } = require('../../platform/web/pack_assets');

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
    if (!f.name.endsWith('.png') && !f.kbps) assert.ok(bytesOf(f).equals(fs.readFileSync(path.join(ASSETS, f.name))), f.name);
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

// A WAV that lame --decode wrote -> { channels, rate, samples: Int16Array }.
function readWav(bytes) {
  let at = 12;
  let format = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') format = { channels: bytes.readUInt16LE(at + 10), rate: bytes.readUInt32LE(at + 12) };
    if (id === 'data') {
      const data = bytes.subarray(at + 8, at + 8 + size);
      const samples = new Int16Array(data.length >> 1);
      for (let i = 0; i < samples.length; i++) samples[i] = data.readInt16LE(i * 2);
      return { ...format, samples };
    }
    at += 8 + size + (size & 1);
  }
  throw new Error('no data chunk');
}

test('music loops are re-encoded smaller, keep channels, rate, length and seam, and are reproducible', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-pack-'));
  const decode = (bytes) => {
    fs.writeFileSync(path.join(dir, 'in.mp3'), bytes);
    execFileSync('lame', ['--quiet', '--decode', path.join(dir, 'in.mp3'), path.join(dir, 'out.wav')]);
    return readWav(fs.readFileSync(path.join(dir, 'out.wav')));
  };
  let reencoded = 0;
  try {
    for (const f of manifest.files.filter((e) => e.name.endsWith('.mp3'))) {
      const source = fs.readFileSync(path.join(ASSETS, f.name));
      // From nothing (no cache), the packer makes the very bytes the site holds.
      assert.ok(bytesOf(f).equals((await packSound(path.join(ASSETS, f.name), null)).bytes), `${f.name}: not reproducible`);
      if (!f.kbps) continue;
      reencoded++;
      const before = mp3Header(source);
      const after = mp3Header(bytesOf(f));
      assert.ok(before.stereo && before.kbps > MUSIC_KBPS, `${f.name}: ${JSON.stringify(before)} re-encoded`);
      assert.deepEqual(after, { kbps: MUSIC_KBPS, rate: before.rate, stereo: true }, f.name);
      assert.ok(f.size < source.length, f.name);
      const a = decode(source);
      const b = decode(bytesOf(f));
      assert.deepEqual([b.channels, b.rate, b.samples.length], [a.channels, a.rate, a.samples.length], `${f.name}: length`);
      // Across the wrap the step must stay within the ordinary steps (99th percentile).
      for (let ch = 0; ch < b.channels; ch++) {
        const s = b.samples.filter((_, i) => i % b.channels === ch);
        const steps = Array.from({ length: s.length - 1 }, (_, i) => Math.abs(s[i + 1] - s[i])).sort((x, y) => x - y);
        const join = Math.abs(s[0] - s[s.length - 1]);
        const typical = steps[Math.floor(0.99 * steps.length)];
        assert.ok(join <= typical, `${f.name} channel ${ch}: step ${join} at the seam, ordinary ${typical}`);
      }
      t.diagnostic(`${f.name}: ${source.length} -> ${f.size} bytes at ${MUSIC_KBPS} kbit/s`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  assert.ok(reencoded >= 2, `only ${reencoded} music loops re-encoded`);
});

// A scenario script as the runner plays it: a plain one as it is, one with rows
// ("# row NAME: ARGS", lines "@NAME[,NAME...] command") once per row, as
// tests/scenarios/run_scenario.py expands it.
function scriptCases(file) {
  const text = fs.readFileSync(file, 'utf8');
  const words = (line) => line.split(/\s+/).filter(Boolean);
  const rows = [...text.matchAll(/^# row ([A-Za-z0-9_]+):(.*)$/gm)].map((m) => ({ name: m[1], args: words(m[2]) }));
  if (!rows.length) return [{ script: text, args: words((/^# args: (.*)$/m.exec(text) || [, ''])[1]) }];
  return rows.map(({ name, args }) => ({
    args,
    script: text
      .split('\n')
      .filter((line) => !line.startsWith('# row ') && !line.startsWith('# args:'))
      .flatMap((line) => {
        if (!line.startsWith('@')) return [line];
        const [which, ...command] = line.slice(1).split(' ');
        return which.split(',').includes(name) ? [command.join(' ')] : [];
      })
      .join('\n'),
  }));
}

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
  const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.script')).flatMap((name) => scriptCases(path.join(dir, name)));
  for (const { script, args } of scripts) {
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
