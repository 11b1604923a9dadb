#!/usr/bin/env bash
# Writes every sound of the game into OUTDIR:
#   16 voice clips (festival with the slt HTS voice -> sox -> lame), three
#   effects and two music loops (our own synth.cpp -> lame where the game
#   wants MP3).
# Same machine, same bytes, run after run: festival's synthesis is
# deterministic, no dither (sox -R), a fixed-seed PRNG in the synth, fixed
# lame settings and no tags that carry dates.
#
# Needs: g++, festival, festvox-us-slt-hts, sox, lame, python3.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

need() {  # need TOOL PACKAGE
    command -v "$1" >/dev/null || { echo "make_sounds: $1 not found: install the Debian package $2" >&2; exit 1; }
}
need g++ g++
need text2wave festival
need sox sox
need lame lame
py=/usr/bin/python3
[ -x "$py" ] || py=python3
need "$py" python3
# (MAKE_SOUNDS_VOICE only lets the tests ask for a voice that is not there)
voice=${MAKE_SOUNDS_VOICE:-cmu_us_slt_arctic_hts}
if ! echo "(if (member '$voice (voice.list)) (print 'voice-ok))" | festival --pipe 2>/dev/null | grep -q voice-ok; then
    echo "make_sounds: festival has no voice $voice: install the Debian package festvox-us-slt-hts" >&2
    exit 1
fi

# MAKE_SOUNDS_RAW=DIR keeps festival's own output of every clip there (as
# female_zuvy_<stem>_ovox.wav), for the checks that compare the clips with it.
keep_raw=${MAKE_SOUNDS_RAW:-}
[ -n "$keep_raw" ] && mkdir -p "$keep_raw"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Voice clips: a natural female voice, a little compressed so that it stays
# clear over the music, slightly brightened.
# Word list: file stem | text [| extra sox effects]. "Hmmm." (three m) is the
# word festival says as a hum; "Hmm." it would spell out. The thoughtful hum is
# slowed down a little.
clips=(
    "alright|Alright!"
    "beautiful|Beautiful!"
    "cool|Cool!"
    "em|Hmmm.|tempo -s 0.85"
    "fantastic|Fantastic!"
    "fine|Fine!"
    "good|Good!"
    "goodpick|Good pick!"
    "great|Great!"
    "ilikeit|I like it!"
    "iloveit|I love it!"
    "nice|Nice!"
    "notbad|Not bad!"
    "trymore|Try more!"
    "wonderful|Wonderful!"
    "yes|Yes!"
)
# Peak of every voice clip (dBFS): 0.38 of full scale, see the levels in synth.cpp.
voice_peak=-8.4

# Fixed MP3 settings: CBR, no ReplayGain analysis, no ID3 tag. lame keeps
# its Info tag (encoder delay and padding, so decoders can trim them); it
# holds no date, and two runs give the same bytes.
lame_voice=(--quiet --noreplaygain --nohist -q 2 -b 96 -m m)
lame_fx=(--quiet --noreplaygain --nohist -q 2 -b 128 -m m)
lame_music=(--quiet --noreplaygain --nohist -q 2 -b 160 -m j)

for entry in "${clips[@]}"; do
    stem=${entry%%|*}
    rest=${entry#*|}
    IFS='|' read -r text extra <<<"$rest"
    raw="$work/$stem.raw.wav"
    wav="$work/$stem.wav"
    printf '%s\n' "$text" | text2wave -eval "(voice_$voice)" -o "$raw"
    [ -s "$raw" ] || { echo "make_sounds: festival made no sound for '$text'" >&2; exit 1; }
    [ -n "$keep_raw" ] && cp "$raw" "$keep_raw/female_zuvy_${stem}_ovox.wav"
    # Cut the silence off both ends at -50 dBFS with a short hold (trim_points.py),
    # so the last consonant stays whole; resample to 44.1 kHz mono, compress
    # gently, a few ms of fade so a cut never clicks, then the voice peak.
    read -r cut_start cut_end < <("$py" "$here/trim_points.py" "$raw")
    # shellcheck disable=SC2086  # $extra is a list of sox effects
    sox -R "$raw" -b 16 -e signed-integer -c 1 "$wav" \
        trim "$cut_start" "=$cut_end" \
        rate -v 44100 $extra \
        compand 0.002,0.08 6:-60,-60,-36,-18,-12,-8,0,-6 -2 -90 0.002 \
        treble +2 3500 \
        fade t 0.005 reverse fade t 0.015 reverse norm "$voice_peak"
    lame "${lame_voice[@]}" "$wav" "$out/female_zuvy_${stem}_ovox.mp3"
done

# Effects and music from our own synth.
g++ -std=c++17 -O2 -o "$work/synth" "$here/synth.cpp"
mkdir -p "$work/synth-out"
"$work/synth" "$work/synth-out"

cp "$work/synth-out/buttondown.wav" "$out/buttondown.wav"
cp "$work/synth-out/start.wav" "$out/start.wav"
lame "${lame_fx[@]}" "$work/synth-out/buttonup.wav" "$out/buttonup.mp3"
lame "${lame_music[@]}" "$work/synth-out/back-on-track.wav" "$out/back-on-track.mp3"
lame "${lame_music[@]}" "$work/synth-out/joyful-moments.wav" "$out/joyful-moments.mp3"
