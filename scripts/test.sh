#!/usr/bin/env bash
# Builds the default and the sanitizer presets and runs every test on both
# (unit tests, runner scenarios, asset regeneration, JVM host tests; the web tests
# when scripts/web-test.sh exists). Exits non-zero on any failure.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

JOBS=${JOBS:-$(nproc)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/lsan.supp}
# No display and no sound card on CI: the tests run headless; SDL must not look for either.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

scripts/install-deps.sh

status=0
run_preset() {
  local preset=$1
  shift
  echo "== $preset: configure and build"
  cmake --preset "$preset" -DDRESSUP_ASSETGEN=ON -DDRESSUP_JVM_TESTS=ON "$@" >/dev/null
  cmake --build --preset "$preset" -j"$JOBS"
  echo "== $preset: tests"
  # ctest prints its own summary ("100% tests passed, 0 tests failed out of N").
  if ! ctest --preset "$preset" -j"$JOBS"; then
    echo "== $preset: FAILED"
    status=1
  fi
}

run_preset default
run_preset asan

if [[ -x scripts/web-test.sh ]]; then
  echo "== web tests"
  scripts/web-test.sh || { echo "== web: FAILED"; status=1; }
fi

if ((status == 0)); then echo "== all tests passed"; else echo "== some tests FAILED"; fi
exit $status
