#!/usr/bin/env bash
# Builds the game (default preset) and plays it in a window. Extra arguments go to
# build/dressup, e.g.  scripts/play.sh --size 1080x1920 --start dressup --model 2
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target dressup
exec build/dressup "$@"
