#!/usr/bin/env node
'use strict';
// Completes a built site folder for installing and offline play:
//
//   node finish_site.js --site DIR --icons DIR [--name NAME]
//
// copies the app icons into DIR/icons, writes DIR/app.webmanifest, and writes
// DIR/sw.js from the template beside this script with the build's version (a
// hash of every file of the site) and the list of those files. Beside every file
// brotli shrinks, a pre-built DIR/<file>.br for servers that send those as they
// are (quality 11 is too slow to compress per request).
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const THEME = '#c2185b';
const BACKGROUND = '#2a1630';
// Sizes the manifest lists; the page's own icon is the 32 one.
const ICONS = [48, 64, 128, 256, 512];
const MASKABLE = [192, 512];

function args() {
  const a = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i + 1 < argv.length; i += 2) a[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!a.site || !a.icons) {
    console.error('usage: node finish_site.js --site DIR --icons DIR [--name NAME]');
    process.exit(2);
  }
  return a;
}

function copyIcons(iconDir, site) {
  const out = path.join(site, 'icons');
  fs.mkdirSync(out, { recursive: true });
  const names = [32, ...ICONS].map((n) => `dressup-${n}.png`).concat(MASKABLE.map((n) => `dressup-maskable-${n}.png`));
  // A large icon and a maskable pair are what installing asks for; take the
  // rest as they come.
  for (const name of names) {
    const from = path.join(iconDir, name);
    if (fs.existsSync(from)) fs.copyFileSync(from, path.join(out, name));
    else if (/-(maskable-192|512)\.png$/.test(name)) throw new Error(`icon ${from} missing`);
  }
}

function webManifest(site, name) {
  const have = (file) => fs.existsSync(path.join(site, 'icons', file));
  const icons = ICONS.filter((n) => have(`dressup-${n}.png`))
    .map((n) => ({ src: `icons/dressup-${n}.png`, sizes: `${n}x${n}`, type: 'image/png', purpose: 'any' }))
    .concat(
      MASKABLE.map((n) => ({ src: `icons/dressup-maskable-${n}.png`, sizes: `${n}x${n}`, type: 'image/png', purpose: 'maskable' })),
    );
  return {
    name,
    short_name: 'Wardrobe',
    description: 'Dress up a princess: dresses, hair, tiaras, wings and more.',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: THEME,
    background_color: BACKGROUND,
    icons,
  };
}

// The files of this build (not whatever an older build left in the folder).
function siteFiles(site) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  // The page's own icon; the large ones are the installed app's, which the
  // browser fetches for itself when installing.
  const files = ['index.html', 'index.js', 'index.wasm', 'loader.js', 'decode_worker.js', 'picture_decoder.js',
    'picture_decoder.wasm', 'assets.json', 'app.webmanifest', 'icons/dressup-32.png'];
  return [...files, ...manifest.packs.map((p) => p.url)];
}

// The title's packs preloaded from the page's head, between the shell's marks:
// loader.js would ask for them only once it has run and read the manifest.
function preloadTitle(site) {
  const file = path.join(site, 'index.html');
  const html = fs.readFileSync(file, 'utf8');
  const marks = /<!--title-packs-->[\s\S]*?<!--\/title-packs-->/;
  if (!marks.test(html)) return;
  const { packs } = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const links = packs
    .filter((p) => p.group === packs[0].group)
    .map((p) => `<link rel="preload" href="${p.url}" as="fetch" crossorigin>`);
  fs.writeFileSync(file, html.replace(marks, () => ['<!--title-packs-->', ...links, '<!--/title-packs-->'].join('\n')));
}

// Worth it only where it saves something: WebP and MP3 packs hardly shrink.
const BROTLI_GAIN = 0.97;

// Writes <file>.br for each file it shrinks and removes every other .br (an
// older build's would be served in place of the new file). Returns the count.
function writeBrotli(site, files) {
  const made = new Set();
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    const packed = zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    if (packed.length >= bytes.length * BROTLI_GAIN) continue;
    fs.writeFileSync(path.join(site, `${f}.br`), packed);
    made.add(`${f}.br`);
  }
  const stale = (dir) =>
    fs.readdirSync(path.join(site, dir), { withFileTypes: true }).flatMap((e) => {
      const rel = dir ? `${dir}/${e.name}` : e.name;
      if (e.isDirectory()) return stale(rel);
      return e.name.endsWith('.br') && !made.has(rel) ? [rel] : [];
    });
  for (const f of stale('')) fs.rmSync(path.join(site, f));
  return made.size;
}

function main() {
  const a = args();
  // All of it is in packs/ now.
  fs.rmSync(path.join(a.site, 'index.data'), { force: true });
  copyIcons(a.icons, a.site);
  preloadTitle(a.site);
  fs.writeFileSync(path.join(a.site, 'app.webmanifest'), JSON.stringify(webManifest(a.site, a.name || 'Princess Wardrobe'), null, 2) + '\n');
  const files = siteFiles(a.site);
  const hash = crypto.createHash('sha256');
  const icons = fs.readdirSync(path.join(a.site, 'icons')).map((f) => `icons/${f}`).sort();
  for (const f of [...files, ...icons]) hash.update(f).update(fs.readFileSync(path.join(a.site, f)));
  const version = hash.digest('hex').slice(0, 16);
  const template = fs.readFileSync(path.join(__dirname, 'sw.js'), 'utf8');
  const urls = files.map((f) => (f === 'index.html' ? './' : f));
  fs.writeFileSync(
    path.join(a.site, 'sw.js'),
    template.replace("'@VERSION@'", JSON.stringify(version)).replace('@FILES@', JSON.stringify(urls)),
  );
  const brotli = writeBrotli(a.site, [...files, 'sw.js']);
  console.log(`finish_site: ${files.length} files, version ${version}, ${brotli} brotli copies`);
}

main();
