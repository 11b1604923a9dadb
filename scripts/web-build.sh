#!/usr/bin/env bash
# web-build.sh [TARGET]: builds a browser target into build-web/TARGET/
# (index.html, index.js, index.wasm, index.data). TARGET: game (the default) or
# demo (a small SDL program that checks the toolchain and the page on its own).
#
# Each target is one entry in target_info below: its CMake source folder, the
# CMake target to build, and extra configure arguments. The project gets
# platform/web/web.cmake (by include() or CMAKE_PROJECT_INCLUDE) and calls
# web_finish_target on its program (see that file). The SDL libraries come from
# scripts/web-deps.sh, which this script runs first (a no-op once built).
#
# Environment: WEB_BUILD_DIR (default <repo>/build-web), WEB_JOBS (default 8),
# WEB_BUILD_TYPE (default Release, compiled and linked at -O2).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
JOBS=${WEB_JOBS:-8}
TYPE=${WEB_BUILD_TYPE:-Release}
TARGET=${1:-game}

# target_info NAME -> "source-dir cmake-target [cmake-args...]"
target_info() {
    case $1 in
    demo) echo "$ROOT/platform/web/demo demo" ;;
    game) echo "$ROOT dressup -DCMAKE_PROJECT_INCLUDE=$ROOT/platform/web/web.cmake -DDRESSUP_TESTS=OFF -DDRESSUP_BENCH=OFF" ;;
    *) return 1 ;;
    esac
}

info=$(target_info "$TARGET") || {
    echo "web-build: unknown target '$TARGET' (known: game, demo)" >&2
    exit 2
}
read -r SRC CMAKE_TARGET EXTRA <<<"$info"
read -r -a EXTRA_ARGS <<<"${EXTRA:-}"

"$ROOT/scripts/web-deps.sh"

OUT=$BUILD/$TARGET
WORK=$BUILD/$TARGET-build
LOG=$WORK.log
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

run() {
    if ! "$@" >>"$LOG" 2>&1; then
        echo "web-build: ERROR: '$*' failed; last lines of $LOG:" >&2
        tail -n 40 "$LOG" >&2
        exit 1
    fi
}

: >"$LOG"
if [ ! -f "$WORK/CMakeCache.txt" ]; then
    run emcmake cmake -S "$SRC" -B "$WORK" \
        -DCMAKE_BUILD_TYPE="$TYPE" \
        -DCMAKE_PREFIX_PATH="$BUILD/prefix" \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
        -DWEB_OUTPUT_DIR="$OUT" ${EXTRA_ARGS[@]+"${EXTRA_ARGS[@]}"}
fi
run cmake --build "$WORK" --target "$CMAKE_TARGET" -j"$JOBS"
[ -f "$OUT/index.html" ] && [ -f "$OUT/index.wasm" ] ||
    { echo "web-build: ERROR: $OUT/index.html or index.wasm missing" >&2; exit 1; }
echo "web-build: $TARGET -> $OUT ($(stat -c %s "$OUT/index.wasm") bytes wasm, $(stat -c %s "$OUT/index.js") bytes js)"
