#!/usr/bin/env bash
# compare_audio.sh A B
# Exit 0 when two sound files (mp3 or wav) decode to the same channels and
# rate, lengths within 1152 frames (one MP3 frame) and samples within 1% of
# full scale; otherwise print why and exit 1.
# Regenerated sounds from another machine may differ in the last bits
# (libm, resampler), so this is a tolerant match, not cmp.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 A B" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

decode() {  # decode SRC DST.wav
    local src=$1 dst=$2
    if [ ! -f "$src" ]; then
        echo "$src: no such file"
        return 1
    fi
    case "$src" in
        *.mp3|*.MP3)
            # lame drops its own encoder delay and padding, so both sides
            # line up sample for sample.
            lame --quiet --decode "$src" "$dst" || { echo "$src: cannot decode"; return 1; } ;;
        *)
            sox -R "$src" -b 16 -e signed-integer "$dst" 2>"$work/sox.err" ||
                { echo "$src: cannot decode: $(cat "$work/sox.err")"; return 1; } ;;
    esac
}

decode "$1" "$work/a.wav" || exit 1
decode "$2" "$work/b.wav" || exit 1
py=/usr/bin/python3
[ -x "$py" ] || py=python3
if ! why=$("$py" "$here/compare_audio.py" "$work/a.wav" "$work/b.wav"); then
    echo "$1 vs $2: $why"
    exit 1
fi
