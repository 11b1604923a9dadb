'use strict';
// Serves the site (tests/web's server: gzip/brotli, ETags) and runs the pinned
// Lighthouse CLI on it with the machine's chromium; see ../lighthouse.sh.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '../..');
const { startServer } = require(path.join(ROOT, 'tests/web/lib/server'));
const { findChromium } = require(path.join(ROOT, 'tests/web/lib/browser'));

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
}
const site = path.resolve(option('site', path.join(ROOT, 'build-web/game')));
const out = path.resolve(option('out', path.join(ROOT, 'build-web/lighthouse')));
const runs = Math.max(1, Number(option('runs', 3)));
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`${site}/index.html missing: run scripts/web-build.sh`);
  fs.mkdirSync(out, { recursive: true });
  const server = await startServer(site, { lifetimeMs: 0 });
  const cli = require.resolve('lighthouse/cli/index.js');
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const flags = ['--headless=new', ...(root ? ['--no-sandbox'] : [])];
  const scores = [];
  let last = null;
  try {
    for (let run = 1; run <= runs; run++) {
      const base = path.join(out, `run-${run}`);
      // Not spawnSync: the server answers from this process's event loop.
      const status = await new Promise((resolve, reject) => {
        const child = spawn(
          process.execPath,
          [cli, server.url, '--quiet', '--output=json', '--output=html', `--output-path=${base}`, `--chrome-flags=${flags.join(' ')}`],
          { env: { ...process.env, CHROME_PATH: findChromium() }, stdio: ['ignore', 'inherit', 'inherit'] },
        );
        child.on('error', reject);
        child.on('exit', resolve);
      });
      if (status !== 0) throw new Error(`lighthouse run ${run} failed (exit ${status})`);
      last = JSON.parse(fs.readFileSync(`${base}.report.json`, 'utf8'));
      const s = Object.fromEntries(CATEGORIES.map((c) => [c, Math.round(100 * (last.categories[c].score ?? 0))]));
      scores.push(s);
      const m = last.audits;
      console.log(
        `run ${run}: performance ${s.performance}, accessibility ${s.accessibility}, best practices ${s['best-practices']}, SEO ${s.seo}` +
          ` (FCP ${m['first-contentful-paint'].displayValue}, LCP ${m['largest-contentful-paint'].displayValue},` +
          ` TBT ${m['total-blocking-time'].displayValue}, CLS ${m['cumulative-layout-shift'].displayValue}, load ${require('node:os').loadavg()[0].toFixed(2)})`,
      );
    }
  } finally {
    await server.close();
  }
  console.log(`median of ${runs}: ${CATEGORIES.map((c) => `${c} ${median(scores.map((s) => s[c]))}`).join(', ')}`);
  // What the last run flagged: scored audits under 0.9, by category.
  for (const c of CATEGORIES) {
    for (const ref of last.categories[c].auditRefs) {
      const a = last.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 0.9) {
        console.log(`  ${c}: ${a.id} (${a.score}) ${a.title}${a.displayValue ? `: ${a.displayValue}` : ''}`);
      }
    }
  }
  console.log(`reports: ${out}/run-N.report.{html,json}`);
}

main().catch((e) => {
  console.error(`lighthouse: ${e.message}`);
  process.exit(1);
});
