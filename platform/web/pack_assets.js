#!/usr/bin/env node
'use strict';
// Packs the game's asset folder for the browser:
//
//   node pack_assets.js --assets DIR --order asset_order.txt --out SITE [--cache DIR]
//
// Every PNG becomes the smallest of itself, lossless WebP, near-lossless WebP and
// lossy WebP whose mean difference from the PNG is at most 1.0 in every channel
// (cwebp and dwebp from Debian's webp package). The files go, in the order of
// asset_order.txt, into packs of about PACK_BYTES (a few requests rather than
// hundreds, each retried on its own), with SITE/assets.json describing them:
//
//   { "version": "<hash of every pack>",
//     "groups": ["title", ...],
//     "packs": [{ "url": "packs/title-0.<crc>.bin", "group": "title", "size": n, "crc": "<crc32 hex>" }],
//     "files": [{ "name": "bg.png", "pack": 0, "offset": 0, "size": n, "crc": "<crc32 hex>",
//                 "format": "webp", "width": 768, "height": 1024 }] }
//
// (a re-encoded music loop has "format": "mp3" and its "kbps").
//
// Stereo MP3s above MUSIC_KBPS (the music loops) are re-encoded by lame at
// MUSIC_KBPS, still stereo at their own sample rate: on a phone's speaker or
// earbuds the difference does not show, and it saves a third of the music's
// bytes. The MP3 is decoded first, which drops the encoder's delay and padding
// (lame's header records them), so the loop keeps its length and its seam.
// Voices and effects are mono and small already; they stay as they are.
//
// The names stay the game's (bg.png): SDL_image reads a picture by its bytes,
// not its name, so the browser's file system holds the packed bytes under it.
// Encodings are kept in the cache folder by the source's hash.
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { promisify } = require('node:util');
const { pngSize, decodePng, decodePam, channelDifference } = require('./png');
const { crc32 } = require('./loader');

const run = promisify(execFile);
const PACK_BYTES = 192 * 1024;
const MAX_DIFFERENCE = 1.0;
// Tried in this order; the smallest one within MAX_DIFFERENCE wins. -exact keeps
// the colour under transparent pixels, which scaled drawing blends in at edges.
// Lossless at -z 9 is slow (about a minute for all of assets/ on 8 cores, once:
// the results are cached) and a sixth smaller than at -z 6.
const CANDIDATES = [
  ['-lossless', '-z', '9', '-exact'],
  ['-lossless', '-near_lossless', '60', '-z', '9', '-exact'],
  ['-lossless', '-near_lossless', '40', '-z', '9', '-exact'],
  ['-lossless', '-near_lossless', '20', '-z', '9', '-exact'],
  ['-q', '95', '-m', '4', '-sharp_yuv', '-alpha_q', '100', '-exact'],
  ['-q', '90', '-m', '4', '-sharp_yuv', '-alpha_q', '100', '-exact'],
];
const RECIPE = 'webp-1:' + JSON.stringify(CANDIDATES);
const MUSIC_KBPS = 96;
// --resample keeps the rate: at this bitrate lame would otherwise drop to 32 kHz.
const lameMusic = (rate) => ['--quiet', '--noreplaygain', '--nohist', '-q', '2', '-b', `${MUSIC_KBPS}`, '-m', 'j', '--resample', `${rate / 1000}`];
const MUSIC_RECIPE = 'mp3-1:' + JSON.stringify(lameMusic(44100));

function usage(message) {
  console.error(`pack_assets: ${message}`);
  console.error('usage: node pack_assets.js --assets DIR --order FILE --out DIR [--cache DIR]');
  process.exit(2);
}

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i];
    if (!['--assets', '--order', '--out', '--cache'].includes(key) || i + 1 >= argv.length) usage(`bad argument ${key}`);
    args[key.slice(2)] = argv[i + 1];
  }
  for (const need of ['assets', 'order', 'out']) if (!args[need]) usage(`--${need} missing`);
  return args;
}

// asset_order.txt -> [{ name, patterns: [RegExp] }]
function readOrder(file) {
  const groups = [];
  fs.readFileSync(file, 'utf8')
    .split('\n')
    .forEach((raw, i) => {
      const line = raw.replace(/#.*/, '').trim();
      if (!line) return;
      const header = /^\[([a-z]+)\]$/.exec(line);
      if (header) {
        groups.push({ name: header[1], patterns: [] });
        return;
      }
      if (!groups.length) throw new Error(`${file}:${i + 1}: a file name before the first [group]`);
      for (const word of line.split(/\s+/)) {
        const re = word.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.');
        groups[groups.length - 1].patterns.push(new RegExp(`^${re}$`));
      }
    });
  if (!groups.length) throw new Error(`${file}: no [group]`);
  return groups;
}

// Files in group order, and within a group in the order of the lines naming them.
function orderFiles(names, groups) {
  const placed = groups.map(() => []);
  for (const name of names) {
    let where = null;
    groups.forEach((g, gi) =>
      g.patterns.forEach((re, pi) => {
        if (!where && re.test(name)) where = { gi, pi };
      }),
    );
    const gi = where ? where.gi : groups.length - 1;
    placed[gi].push({ name, rank: where ? where.pi : Infinity });
  }
  return placed.map((list, gi) => ({
    group: groups[gi].name,
    names: list.sort((a, b) => a.rank - b.rank || (a.name < b.name ? -1 : 1)).map((e) => e.name),
  }));
}

// The smallest acceptable encoding of one PNG: { bytes, format, difference }.
async function packPicture(file, cacheDir) {
  const png = fs.readFileSync(file);
  const key = crypto.createHash('sha256').update(RECIPE).update(png).digest('hex').slice(0, 32);
  const cached = cacheDir && path.join(cacheDir, key);
  if (cached && fs.existsSync(cached + '.json')) {
    const meta = JSON.parse(fs.readFileSync(cached + '.json', 'utf8'));
    return { ...meta, bytes: meta.format === 'png' ? png : fs.readFileSync(cached + '.webp') };
  }
  const original = decodePng(png);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pack-'));
  let best = { bytes: png, format: 'png', difference: 0 };
  try {
    for (const [i, options] of CANDIDATES.entries()) {
      const out = path.join(tmp, `${i}.webp`);
      await run('cwebp', ['-quiet', ...options, file, '-o', out]);
      const bytes = fs.readFileSync(out);
      if (bytes.length >= best.bytes.length) continue;
      const pam = path.join(tmp, `${i}.pam`);
      await run('dwebp', ['-quiet', '-pam', out, '-o', pam]);
      const difference = Math.max(...channelDifference(original, decodePam(fs.readFileSync(pam))));
      if (difference <= MAX_DIFFERENCE) best = { bytes, format: 'webp', difference };
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  if (cached) {
    fs.mkdirSync(cacheDir, { recursive: true });
    if (best.format === 'webp') fs.writeFileSync(cached + '.webp', best.bytes);
    fs.writeFileSync(cached + '.json', JSON.stringify({ format: best.format, difference: best.difference }));
  }
  return best;
}

// The first MPEG-1 layer III frame header of an MP3 (after any ID3v2 tag):
// { kbps, rate, stereo }, or null when there is none.
function mp3Header(bytes) {
  let at = 0;
  if (bytes.length >= 10 && bytes.toString('latin1', 0, 3) === 'ID3') {
    at = 10 + (((bytes[6] & 0x7f) << 21) | ((bytes[7] & 0x7f) << 14) | ((bytes[8] & 0x7f) << 7) | (bytes[9] & 0x7f));
  }
  if (at + 4 > bytes.length || bytes[at] !== 0xff || (bytes[at + 1] & 0xfe) !== 0xfa) return null;
  const kbps = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0][bytes[at + 2] >> 4];
  const rate = [44100, 48000, 32000, 0][(bytes[at + 2] >> 2) & 3];
  if (!kbps || !rate) return null;
  return { kbps, rate, stereo: bytes[at + 3] >> 6 !== 3 };
}

// A music loop for the web: { bytes, format } re-encoded, or the file itself.
async function packSound(file, cacheDir) {
  const original = fs.readFileSync(file);
  const header = mp3Header(original);
  if (!header || !header.stereo || header.kbps <= MUSIC_KBPS) return { bytes: original, format: 'raw' };
  const key = crypto.createHash('sha256').update(MUSIC_RECIPE).update(original).digest('hex').slice(0, 32);
  const cached = cacheDir && path.join(cacheDir, key + '.mp3');
  if (cached && fs.existsSync(cached)) return { bytes: fs.readFileSync(cached), format: 'mp3' };
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pack-'));
  let bytes;
  try {
    const wav = path.join(tmp, 'music.wav');
    const out = path.join(tmp, 'music.mp3');
    await run('lame', ['--quiet', '--decode', file, wav]);
    await run('lame', [...lameMusic(header.rate), wav, out]);
    bytes = fs.readFileSync(out);
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  if (bytes.length >= original.length) return { bytes: original, format: 'raw' };
  if (cached) {
    fs.mkdirSync(cacheDir, { recursive: true });
    fs.writeFileSync(cached, bytes);
  }
  return { bytes, format: 'mp3' };
}

// Runs `work` over `items` with at most `limit` at a time, keeping the order.
async function mapLimited(items, limit, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i], i);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

const hex = (n) => n.toString(16).padStart(8, '0');

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const groups = readOrder(args.order);
  const names = fs
    .readdirSync(args.assets, { withFileTypes: true })
    .filter((d) => d.isFile())
    .map((d) => d.name)
    .sort();
  const ordered = orderFiles(names, groups);
  const all = ordered.flatMap((g) => g.names.map((name) => ({ name, group: g.group })));
  const jobs = Math.max(1, Math.min(8, os.cpus().length));

  const entries = await mapLimited(all, jobs, async ({ name, group }) => {
    const file = path.join(args.assets, name);
    if (name.toLowerCase().endsWith('.mp3')) return { name, group, ...(await packSound(file, args.cache)) };
    if (!name.toLowerCase().endsWith('.png')) return { name, group, bytes: fs.readFileSync(file), format: 'raw' };
    const { width, height } = pngSize(fs.readFileSync(file));
    return { name, group, width, height, ...(await packPicture(file, args.cache)) };
  });

  // Packs: a group never shares one with the next; the very first file (the
  // picture behind the page's play button) has one of its own.
  const packs = [];
  let current = null;
  for (const [i, e] of entries.entries()) {
    if (!current || current.group !== e.group || current.size + e.bytes.length > PACK_BYTES || i === 1) {
      current = { group: e.group, parts: [], size: 0 };
      packs.push(current);
    }
    e.pack = packs.length - 1;
    e.offset = current.size;
    current.parts.push(e.bytes);
    current.size += e.bytes.length;
  }

  const packDir = path.join(args.out, 'packs');
  fs.rmSync(packDir, { recursive: true, force: true });
  fs.mkdirSync(packDir, { recursive: true });
  const version = crypto.createHash('sha256');
  const groupIndex = {};
  const manifest = {
    version: '',
    groups: groups.map((g) => g.name),
    packs: packs.map((p) => {
      const bytes = Buffer.concat(p.parts);
      const crc = hex(crc32(bytes));
      groupIndex[p.group] = (groupIndex[p.group] ?? -1) + 1;
      const url = `packs/${p.group}-${groupIndex[p.group]}.${crc}.bin`;
      fs.writeFileSync(path.join(args.out, url), bytes);
      version.update(url);
      return { url, group: p.group, size: bytes.length, crc };
    }),
    files: entries.map((e) => ({
      name: e.name,
      pack: e.pack,
      offset: e.offset,
      size: e.bytes.length,
      crc: hex(crc32(e.bytes)),
      format: e.format === 'raw' ? path.extname(e.name).slice(1) : e.format,
      ...(e.width ? { width: e.width, height: e.height } : {}),
      ...(e.format === 'mp3' ? { kbps: MUSIC_KBPS } : {}),
    })),
  };
  manifest.version = version.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(args.out, 'assets.json'), JSON.stringify(manifest));

  const pngBytes = entries.filter((e) => e.width).reduce((s, e) => s + fs.statSync(path.join(args.assets, e.name)).size, 0);
  const picBytes = entries.filter((e) => e.width).reduce((s, e) => s + e.bytes.length, 0);
  const worst = entries.filter((e) => e.width).reduce((m, e) => Math.max(m, e.difference), 0);
  const music = entries.filter((e) => e.format === 'mp3');
  const musicBefore = music.reduce((s, e) => s + fs.statSync(path.join(args.assets, e.name)).size, 0);
  const musicAfter = music.reduce((s, e) => s + e.bytes.length, 0);
  console.log(
    `pack_assets: ${entries.length} files in ${packs.length} packs; pictures ${pngBytes} -> ${picBytes} bytes ` +
      `(${entries.filter((e) => e.format === 'webp').length} WebP), largest mean difference ${worst.toFixed(3)}; ` +
      `music ${musicBefore} -> ${musicAfter} bytes (${music.length} at ${MUSIC_KBPS} kbit/s)`,
  );
}

if (require.main === module) {
  main().catch((e) => {
    console.error(`pack_assets: ${e.stderr || e.message}`);
    process.exit(1);
  });
}

module.exports = { readOrder, orderFiles, mp3Header, packSound, MAX_DIFFERENCE, MUSIC_KBPS };
