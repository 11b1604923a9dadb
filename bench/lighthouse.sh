#!/usr/bin/env bash
# lighthouse.sh [RUNS]: Lighthouse (12.2.3, mobile preset: a mid-range phone,
# 4x CPU, a slow 4G link simulated) on the served game, RUNS times (default 3).
# Prints each run's performance / accessibility / best practices / SEO scores,
# their medians, and every audit that did not pass in the last run; the
# reports go to build-web/lighthouse/. Run by hand; figures only.
#
# Installs its own npm packages (bench/lighthouse, pinned by its lock file)
# the first time. Environment: WEB_BUILD_DIR, WEB_SKIP_BUILD=1, WEB_CHROMIUM
# (default: chromium from PATH).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
HERE=$ROOT/bench/lighthouse

if [ "${WEB_SKIP_BUILD:-0}" != 1 ]; then
    "$ROOT/scripts/web-build.sh" game
fi
# npm ci again only when the lock file changed since the last install.
if ! [ "$HERE/node_modules/.installed" -nt "$HERE/package-lock.json" ]; then
    (cd "$HERE" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$HERE/node_modules/.installed"
fi
exec node "$HERE/run.js" --site "$BUILD/game" --out "$BUILD/lighthouse" --runs "${1:-3}"
