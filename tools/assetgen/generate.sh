#!/usr/bin/env bash
# generate.sh OUTDIR [--docs DOCDIR]: builds the picture generator and writes every
# picture, the particle file and (when the sound tools exist) the sounds into OUTDIR.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ $# -lt 1 ]; then
    echo "usage: $0 OUTDIR [--docs DOCDIR]" >&2
    exit 2
fi
out="$1"
shift
need() {  # need TOOL PACKAGE
    command -v "$1" >/dev/null || { echo "generate: $1 not found: install the Debian package $2" >&2; exit 1; }
}
need cmake cmake
need c++ build-essential
need pkg-config pkg-config
pkg-config --exists cairo || { echo "generate: cairo's development files not found: install the Debian package libcairo2-dev" >&2; exit 1; }
# the lettering is drawn in DejaVu Sans; another face would change every label
if command -v fc-match >/dev/null && ! fc-match -f '%{family}' 'DejaVu Sans' | grep -q DejaVu; then
    echo "generate: the DejaVu Sans font is missing: install the Debian package fonts-dejavu-core" >&2
    exit 1
fi
mkdir -p "$out"
build="${ASSETGEN_BUILD_DIR:-$(mktemp -d)}"
cleanup() { [ -z "${ASSETGEN_BUILD_DIR:-}" ] && rm -rf "$build"; return 0; }
trap cleanup EXIT
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target assetgen -j "${ASSETGEN_JOBS:-4}" >/dev/null
docs=()
if [ "${1:-}" = "--docs" ] && [ -n "${2:-}" ]; then
    mkdir -p "$2"
    docs=(--docs "$2")
fi
"$build/assetgen" "$out" "${docs[@]}"
if [ -x "$here/sound/make_sounds.sh" ] || [ -f "$here/sound/make_sounds.sh" ]; then
    bash "$here/sound/make_sounds.sh" "$out"
fi
