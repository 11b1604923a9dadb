#!/usr/bin/env bash
# Installs what a fresh Debian 12 lacks to build, run and test the game.
# Quick when everything is there already (no apt-get at all then).
#   --play   only what building and playing needs (no test, asset, packaging or JDK tools)
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev libjpeg-dev
)

PACKAGES=(
  # build, run, test
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # the fuzz leg of scripts/test.sh (libFuzzer with ASan + UBSan)
  clang-14 libclang-rt-14-dev
  # asset regeneration (tools/assetgen)
  libcairo2-dev fonts-dejavu-core lame sox libsox-fmt-mp3
  # music loudness (EBU R128 integrated loudness and true peak)
  ffmpeg
  # the voice clips (festival's slt voice) and the check that they say their words
  festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us
  # window mode in a real X server, with mouse input and screenshots (tests/window)
  xvfb xdotool imagemagick
  # a window manager for the full-screen check
  openbox x11-utils
  # JNI host backend tests against a real JVM
  openjdk-17-jdk-headless
  # the Debian package and its metadata checks (cpack -G DEB, tests/package)
  dpkg-dev file lintian desktop-file-utils appstream
)

case ${1:-} in
  --play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  "") ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
native=$(dpkg --print-architecture)
for p in "${PACKAGES[@]}"; do
  # One line per installed architecture (multiarch); the native or arch-all one counts.
  status=$(dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$p" 2>/dev/null || true)
  grep -Eqx "($native|all) installed" <<<"$status" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
