#!/usr/bin/env bash
# check_regen.sh [--generator BIN] [--pngdiff BIN]: regenerates the assets into a
# temporary folder and compares them with the committed assets/ folder: the same file
# names, PNGs by decoded pixels (within 2 per channel), the particle file byte for byte,
# sounds through the sound tools' own comparison (byte compare when there is none),
# and the committed voice clips through a speech recogniser (grammar and plain language model).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$(cd "$here/../.." && pwd)/assets"
gen=""
diffbin=""
while [ $# -gt 0 ]; do
    case "$1" in
    --generator) gen="$2"; shift 2 ;;
    --pngdiff) diffbin="$2"; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [ -z "$gen" ] || [ -z "$diffbin" ]; then
    cmake -S "$here" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$tmp/build" --target assetgen assetgen_pngdiff -j "${ASSETGEN_JOBS:-4}" >/dev/null
    gen="$tmp/build/assetgen"
    diffbin="$tmp/build/assetgen_pngdiff"
fi
mkdir -p "$tmp/out"
"$gen" "$tmp/out" >/dev/null
if [ -f "$here/sound/make_sounds.sh" ]; then
    MAKE_SOUNDS_RAW="$tmp/raw" bash "$here/sound/make_sounds.sh" "$tmp/out" >/dev/null
fi

pass=0
fail=0
ok() { pass=$((pass + 1)); }
bad() { fail=$((fail + 1)); echo "FAIL $*"; }

# every file, subfolders (icons/) included
list() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
list "$assets" >"$tmp/committed.txt"
list "$tmp/out" >"$tmp/fresh.txt"
if cmp -s "$tmp/committed.txt" "$tmp/fresh.txt"; then
    ok
else
    bad "file names differ (< committed, > regenerated):"
    diff "$tmp/committed.txt" "$tmp/fresh.txt" | grep '^[<>]' | head -20 || true
fi

while IFS= read -r name; do
    a="$assets/$name"
    b="$tmp/out/$name"
    [ -f "$b" ] || continue
    case "$name" in
    *.png)
        if "$diffbin" "$a" "$b" 2 >/dev/null 2>"$tmp/err"; then ok; else bad "$name: $(cat "$tmp/err")"; fi ;;
    *.mp3 | *.wav)
        if [ -f "$here/sound/compare_audio.sh" ]; then
            if bash "$here/sound/compare_audio.sh" "$a" "$b" >/dev/null 2>&1; then ok; else bad "$name: audio differs"; fi
        elif cmp -s "$a" "$b"; then ok; else bad "$name: bytes differ"; fi ;;
    *)
        if cmp -s "$a" "$b"; then ok; else bad "$name: bytes differ"; fi ;;
    esac
done <"$tmp/committed.txt"

# The committed voice clips say their words (skipped without pocketsphinx).
if [ -f "$here/sound/recognise.sh" ]; then
    set +e
    # also with the plain language model, against festival's untrimmed output
    bash "$here/sound/recognise.sh" "$assets" "$tmp/raw" >"$tmp/rec.log" 2>&1
    rc=$?
    set -e
    case $rc in
    0) ok; grep '^recognise:' "$tmp/rec.log" ;;
    77) cat "$tmp/rec.log" ;;
    *) bad "voice clips not recognised:"; grep -E '^(FAIL|recognise:)' "$tmp/rec.log" ;;
    esac
fi

echo "check_regen: $pass passed, $fail failed"
[ "$fail" -eq 0 ]
