#!/usr/bin/env bash
# cross-test.sh arm64|armhf: builds the game for a phone's processor with Debian's
# cross compiler and runs its tests under qemu-user (no binfmt needed: CMake runs every
# test program through the toolchain file's emulator).
#
#  1. Installs what is missing: crossbuild-essential-<arch>, qemu-user-static and the
#     <arch> -dev packages (adds the architecture to dpkg first; sudo when not root).
#  2. Configures build-<arch>/ with cmake/toolchains/<arch>.cmake (no benchmarks) and builds.
#  3. Runs the runner scenarios under qemu; CROSS_UNIT_TESTS=1 runs the unit tests too.
#  4. When the native runner build/dressup exists, runs every scenario on both and checks
#     that traces, dumps and screenshots are the same bytes (tests/scenarios/compare_runs.py).
#
# Environment: CROSS_BUILD_DIR (default <repo>/build-<arch>), JOBS (default nproc),
# CROSS_UNIT_TESTS=1, CROSS_SKIP_APT=1 (no package check), APT_LOCK=FILE (run apt-get
# under flock FILE, for machines where several users share dpkg),
# NATIVE_RUNNER (default <repo>/build/dressup).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ARCH=${1:-}
case $ARCH in
  arm64) QEMU=qemu-aarch64-static ;;
  armhf) QEMU=qemu-arm-static ;;
  *) echo "usage: $0 arm64|armhf" >&2; exit 2 ;;
esac
BUILD=${CROSS_BUILD_DIR:-$ROOT/build-$ARCH}
JOBS=${JOBS:-$(nproc)}
NATIVE_RUNNER=${NATIVE_RUNNER:-$ROOT/build/dressup}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# libjack-jackd2-dev settles SDL2_mixer's dependency chain (fluidsynth wants a JACK).
PACKAGES=(crossbuild-essential-$ARCH qemu-user-static cmake ninja-build python3
  libsdl2-dev:$ARCH libsdl2-image-dev:$ARCH libsdl2-mixer-dev:$ARCH libpugixml-dev:$ARCH libpng-dev:$ARCH libjpeg-dev:$ARCH
  libgtest-dev:$ARCH libjack-jackd2-dev:$ARCH)

apt_get() {
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  if [[ -n ${APT_LOCK:-} ]]; then "${sudo[@]}" flock "$APT_LOCK" apt-get "$@"; else "${sudo[@]}" apt-get "$@"; fi
}

if [[ -z ${CROSS_SKIP_APT:-} ]]; then
  missing=()
  for p in "${PACKAGES[@]}"; do
    # One line per architecture for multiarch names; any installed one will do.
    dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -x installed >/dev/null || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "cross-test: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx "$ARCH"; then
      if [[ $(id -u) -ne 0 ]]; then sudo dpkg --add-architecture "$ARCH"; else dpkg --add-architecture "$ARCH"; fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

echo "== $ARCH: configure and build ($BUILD)"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/$ARCH.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_BENCH=OFF -DDRESSUP_ASSETGEN=OFF -DDRESSUP_JVM_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"

status=0
echo "== $ARCH: tests under $QEMU"
labels=(-L scenario)
[[ -n ${CROSS_UNIT_TESTS:-} ]] && labels=()
ctest --test-dir "$BUILD" "${labels[@]}" -j"$JOBS" --output-on-failure || status=1

if [[ -x $NATIVE_RUNNER ]]; then
  echo "== $ARCH: every scenario against $NATIVE_RUNNER"
  python3 "$ROOT/tests/scenarios/compare_runs.py" --work "$BUILD/compare" --jobs "$JOBS" \
    --runner "$(uname -m)=$NATIVE_RUNNER" --runner "$ARCH=$QEMU $BUILD/dressup" \
    "$ROOT"/tests/scenarios/*.script || status=1
else
  echo "== $ARCH: no native runner at $NATIVE_RUNNER: outputs not compared"
fi
exit $status
