#!/usr/bin/env bash
# web-runner-test.sh: the headless runner compiled to WebAssembly and run under node
# must give what the native runner gives: every scenario script, the same trace and
# dumps byte for byte and the same screenshot pixels (both draw with SDL's software
# renderer and the engine's own blending; only the PNG encoder differs).
#
# Builds the web libraries and the game's web build tree first (scripts/web-build.sh,
# cached), then the runner target dressup_node in it. Needs the native runner
# (NATIVE_RUNNER, default build/dressup; scripts/test.sh builds it first).
# Environment: WEB_BUILD_DIR, WEB_JOBS (as web-build.sh), NATIVE_RUNNER.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
JOBS=${WEB_JOBS:-8}
NATIVE_RUNNER=${NATIVE_RUNNER:-$ROOT/build/dressup}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ! -x $NATIVE_RUNNER ]]; then
  echo "web-runner-test: no native runner at $NATIVE_RUNNER to compare with (build the default preset first)"
  exit 1
fi
"$ROOT/scripts/web-build.sh" game
LOG=$BUILD/runner-build.log
if ! cmake --build "$BUILD/game-build" --target dressup_node -j"$JOBS" >"$LOG" 2>&1; then
  echo "web-runner-test: building dressup_node failed; last lines of $LOG:"
  tail -n 30 "$LOG" | cut -c1-400
  exit 1
fi
python3 "$ROOT/tests/scenarios/compare_runs.py" --work "$BUILD/runner-compare" --jobs "$JOBS" --pictures pixels \
  --runner "$(uname -m)=$NATIVE_RUNNER" --runner "wasm=node $BUILD/game-build/dressup_node.js" \
  "$ROOT"/tests/scenarios/*.script
