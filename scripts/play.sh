#!/usr/bin/env bash
# Builds the game alone (preset play: no tests or benchmarks, so only what playing needs
# is installed) and plays it in a window. Extra arguments go to the game, e.g.
#   scripts/play.sh --size 1080x1920 --start dressup --model 2
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

scripts/install-deps.sh --play
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)" --target dressup
exec build-play/dressup "$@"
