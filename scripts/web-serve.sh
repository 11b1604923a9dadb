#!/usr/bin/env bash
# web-serve.sh [TARGET]: builds build-web/TARGET (default game) when needed
# and serves it on http://127.0.0.1:8080/ to play in a browser. Ctrl-C stops.
# Environment: WEB_PORT (default 8080), WEB_BUILD_DIR, WEB_SKIP_BUILD=1.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
TARGET=${1:-game}
PORT=${WEB_PORT:-8080}

if [ "${WEB_SKIP_BUILD:-0}" != 1 ]; then
    "$ROOT/scripts/web-build.sh" "$TARGET"
fi
[ -f "$BUILD/$TARGET/index.html" ] || {
    echo "web-serve: $BUILD/$TARGET/index.html missing" >&2
    exit 1
}

# The same small server the browser tests use, without their time limit.
exec node -e '
const { startServer } = require(process.argv[1]);
startServer(process.argv[2], { port: Number(process.argv[3]), lifetimeMs: 0 }).then(
  (s) => console.log(`web-serve: ${process.argv[2]} on ${s.url} (Ctrl-C to stop)`),
  (e) => { console.error(`web-serve: cannot listen on 127.0.0.1:${process.argv[3]}: ${e.message}`); process.exit(1); });
' "$ROOT/tests/web/lib/server.js" "$BUILD/$TARGET" "$PORT"
