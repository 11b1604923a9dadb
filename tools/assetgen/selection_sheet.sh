#!/usr/bin/env bash
# selection_sheet.sh RUNNER OUT.png: a contact sheet with, for each model, her selection
# picture (on the selection screen's backdrop) beside the dress-up screen's start with that
# model, as the headless runner draws it. Needs ImageMagick (Debian package imagemagick).
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 RUNNER OUT.png" >&2
    exit 2
fi
runner=$1
out=$2
command -v convert >/dev/null || { echo "selection_sheet: convert not found: install the Debian package imagemagick" >&2; exit 1; }
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cells=()
for m in 1 2 3; do
    # past the 2 s the screen's own start animations may take
    printf 'frames 130\nscreenshot %s/dressup_%s.png\n' "$work" "$m" |
        "$runner" --headless --start dressup --model "$m" --script - --trace /dev/null
    # the selection picture over a patch of its backdrop, the mirror's model from the dress-up screen
    convert "$assets/bg_select.png" -crop 300x560+234+232 +repage \
        "$assets/sel_0$m.png" -gravity center -composite -resize x700 "$work/sel_$m.png"
    convert "$work/dressup_$m.png" -crop 380x820+194+40 +repage -resize x700 "$work/dress_$m.png"
    convert "$work/sel_$m.png" "$work/dress_$m.png" -background white -splice 12x0 +append \
        -gravity north -splice 0x40 -gravity northwest -pointsize 22 -font DejaVu-Sans -annotate +8+8 \
        "model $m: selection picture | dress-up start" "$work/cell_$m.png"
    cells+=("$work/cell_$m.png")
done
convert "${cells[@]}" -background white -splice 24x0 +append -bordercolor white -border 12 "$out"
echo "selection_sheet: wrote $out"
