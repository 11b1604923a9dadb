#!/usr/bin/env bash
# Installs what a fresh Debian 12 lacks to build, run and test the game.
# Quick when everything is there already (no apt-get at all then).
set -euo pipefail

PACKAGES=(
  # build, run, test
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # asset regeneration (tools/assetgen)
  libcairo2-dev fonts-dejavu-core lame sox libsox-fmt-mp3
  # the voice clips (festival's slt voice) and the check that they say their words
  festival festvox-us-slt-hts pocketsphinx pocketsphinx-en-us
  # window mode in a real X server, with mouse input and screenshots (tests/window)
  xvfb xdotool imagemagick
  # JNI host backend tests against a real JVM
  openjdk-17-jdk-headless
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$p")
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
