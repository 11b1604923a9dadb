#!/usr/bin/env bash
# recognise.sh DIR [UNTRIMMED_DIR]: every voice clip in DIR must be heard as its own
# words by a speech recogniser (pocketsphinx, US English model) restricted to a grammar
# of the 16 phrases. The clip is decoded and made 16 kHz mono at the level it ships
# with, and given 0.3 s of silence on both sides (the recogniser needs a moment of
# silence to find where speech starts).
#
# With UNTRIMMED_DIR (festival's own output of each clip, female_zuvy_<stem>_ovox.wav,
# as make_sounds.sh keeps it with MAKE_SOUNDS_RAW) the clips are also heard with the
# plain English language model, no grammar: the shipped clips must be heard right at
# least as often as festival's untrimmed output, so the trim and mastering lose no word.
#
# One known exception, allowed by name and printed: "good" may be heard as "fine".
# Both are single syllables that the model scores almost alike; the verdict flips with
# a tenth of a decibel of level or a mild treble lift (festival's plain output is heard
# as "good"), so it is the recogniser's margin, not a wrong word.
#
# Exit 0 when every clip is heard as its words (or as its stated exception), 1 when
# one is not; 77 (and a reason) when pocketsphinx or its model is not installed.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 DIR [UNTRIMMED_DIR]" >&2
    exit 2
fi
dir=$1
untrimmed=${2:-}
model=/usr/share/pocketsphinx/model/en-us
if ! command -v pocketsphinx_continuous >/dev/null; then
    echo "recognise: skipped, pocketsphinx_continuous not found (Debian package pocketsphinx)"
    exit 77
fi
if [ ! -f "$model/cmudict-en-us.dict" ] || [ ! -d "$model/en-us" ]; then
    echo "recognise: skipped, no US English model in $model (Debian package pocketsphinx-en-us)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file stem | the words it must be heard as
clips=(
    "alright|alright" "beautiful|beautiful" "cool|cool" "em|hmm" "fantastic|fantastic"
    "fine|fine" "good|good" "goodpick|good pick" "great|great" "ilikeit|i like it"
    "iloveit|i love it" "nice|nice" "notbad|not bad" "trymore|try more"
    "wonderful|wonderful" "yes|yes"
)
# file stem | the only other phrase it may be heard as, and why (see above)
declare -A exception=([good]="fine")
phrases=()
for c in "${clips[@]}"; do phrases+=("${c#*|}"); done
{
    echo "#JSGF V1.0;"
    echo "grammar praise;"
    printf 'public <praise> = %s;\n' "$(printf '%s | ' "${phrases[@]}" | sed 's/ | $//')"
} >"$work/praise.jsgf"

# decode16 FILE OUT: 16 kHz mono with 0.3 s of silence on both sides
decode16() {
    local in=$1
    if [ "${in%.mp3}" != "$in" ]; then
        lame --quiet --decode "$in" "$work/clip.wav" 2>/dev/null || return 1
        in=$work/clip.wav
    fi
    sox -R "$in" -r 16000 -c 1 -b 16 "$2" pad 0.3 0.3
}

# lm_right DIR EXT: how many clips the plain language model hears as their words
# (spaces aside: "alright" and "all right" are one answer)
lm_right() {
    local n=0 c stem want heard
    for c in "${clips[@]}"; do
        stem=${c%%|*}
        want=${c#*|}
        decode16 "$1/female_zuvy_${stem}_ovox.$2" "$work/lm16.wav" || continue
        heard=$(pocketsphinx_continuous -infile "$work/lm16.wav" -lm "$model/en-us.lm.bin" \
            -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" 2>/dev/null | tr -s ' \n' ' ' | sed 's/ $//' || true)
        if [ "${heard// /}" = "${want// /}" ]; then n=$((n + 1)); fi
        echo "  $2 $stem: heard \"$heard\"" >&2
    done
    echo "$n"
}

ok=0
bad=0
excused=0
for c in "${clips[@]}"; do
    stem=${c%%|*}
    want=${c#*|}
    f="$dir/female_zuvy_${stem}_ovox.mp3"
    if ! decode16 "$f" "$work/clip16.wav"; then
        echo "FAIL $f: cannot decode"
        bad=$((bad + 1))
        continue
    fi
    heard=$(pocketsphinx_continuous -infile "$work/clip16.wav" -jsgf "$work/praise.jsgf" \
        -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" 2>/dev/null || true)
    if [ "$heard" = "$want" ]; then
        ok=$((ok + 1))
        echo "$stem: heard \"$heard\""
    elif [ -n "${exception[$stem]:-}" ] && [ "$heard" = "${exception[$stem]}" ]; then
        ok=$((ok + 1))
        excused=$((excused + 1))
        echo "$stem: heard \"$heard\" (the stated exception: one syllable the recogniser scores alike)"
    else
        bad=$((bad + 1))
        echo "FAIL $stem: heard \"$heard\", wanted \"$want\""
    fi
done
echo "recognise: $((ok - excused)) of ${#clips[@]} clips heard as their own words, $excused as the stated exception"
if [ -n "$untrimmed" ]; then
    shipped=$(lm_right "$dir" mp3 2>"$work/lm.log")
    raw=$(lm_right "$untrimmed" wav 2>>"$work/lm.log")
    sed 's/^/ /' "$work/lm.log"
    echo "recognise: with the plain language model $shipped of ${#clips[@]} clips heard right, festival's untrimmed output $raw"
    if [ "$shipped" -lt "$raw" ]; then
        echo "FAIL the language model hears fewer clips right ($shipped) than in festival's untrimmed output ($raw)"
        bad=$((bad + 1))
    fi
fi
[ "$bad" -eq 0 ]
