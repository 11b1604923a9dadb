#!/usr/bin/env bash
# Builds the default and the sanitizer presets and runs every test on both
# (unit tests, runner scenarios, asset regeneration, JVM host tests; the web tests
# when scripts/web-test.sh exists), then the arm64 cross leg and the node runner.
# Exits non-zero on any failure.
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

# libFuzzer: each target for FUZZ_SECONDS (default 60) from its seed corpus, when
# clang-14 and its fuzzer runtime are installed (Debian: clang-14 libclang-rt-14-dev).
# New inputs go to build-fuzz/corpus-*, crashes to build-fuzz/crash-*; the seed corpus
# is replayed by every ctest run anyway.
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
if ! command -v clang++-14 >/dev/null || ! compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null; then
  echo "== fuzz: skipped (clang-14 with libFuzzer not installed)"
elif ((FUZZ_SECONDS > 0)); then
  echo "== fuzz: configure and build"
  if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j"$JOBS" >/dev/null; then
    for t in script particle_file; do
      echo "== fuzz: $t for ${FUZZ_SECONDS} s"
      mkdir -p "build-fuzz/corpus-$t"
      if ! build-fuzz/fuzz_$t -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
          -dict="tests/fuzz/$t.dict" -artifact_prefix="build-fuzz/crash-$t-" -print_final_stats=1 \
          "build-fuzz/corpus-$t" "tests/fuzz/corpus/$t" 2>"build-fuzz/fuzz-$t.log"; then
        tail -40 "build-fuzz/fuzz-$t.log"
        echo "== fuzz: $t FAILED (build-fuzz/fuzz-$t.log)"
        status=1
      else
        grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz-$t.log" || true
      fi
    done
  else
    echo "== fuzz: build FAILED"
    status=1
  fi
fi

# The phone's processors: each cross build (cross compiler, qemu-user) runs the runner
# scenarios and must give the native runner's traces, dumps and screenshots byte for
# byte. CROSS_ARCHES="arm64 armhf" adds 32-bit ARM, CROSS_ARCHES= skips the leg,
# CROSS_UNIT_TESTS=1 runs the unit tests under qemu too.
for arch in ${CROSS_ARCHES-arm64}; do
  echo "== cross $arch: build, scenarios under qemu, outputs against the native runner"
  JOBS=$JOBS scripts/cross-test.sh "$arch" || { echo "== cross $arch: FAILED"; status=1; }
done

if [[ -x scripts/web-test.sh ]]; then
  echo "== web tests"
  scripts/web-test.sh || { echo "== web: FAILED"; status=1; }
fi

if [[ -x scripts/web-runner-test.sh ]]; then
  echo "== web runner: the headless runner under node against the native one"
  scripts/web-runner-test.sh || { echo "== web runner: FAILED"; status=1; }
fi

if ((status == 0)); then echo "== all tests passed"; else echo "== some tests FAILED"; fi
exit $status
