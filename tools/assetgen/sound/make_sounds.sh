#!/usr/bin/env bash
# Writes every sound of the game into OUTDIR:
#   16 voice clips (espeak-ng -> sox -> lame), three effects and two music
#   loops (our own synth.cpp -> lame where the game wants MP3).
# Same machine, same bytes, run after run: no dither (sox -R), a fixed-seed
# PRNG in the synth, fixed lame settings and no tags that carry dates.
#
# Needs: g++, espeak-ng, sox, lame.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in g++ espeak-ng sox lame; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Voice clips: bright, friendly female voice.
# Word list: file stem | text [| speed | pitch] (the thoughtful "hmm" is
# slower and lower than the cheers).
voice=en-us+f4
pitch=74      # espeak 0..99, higher is brighter
speed=165     # words per minute
clips=(
    "alright|Alright!"
    "beautiful|Beautiful!"
    "cool|Cool!"
    "em|Hmm...|115|58"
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

# Fixed MP3 settings: CBR, no ReplayGain analysis, no ID3 tag. lame keeps
# its Info tag (encoder delay and padding, so decoders can trim them); it
# holds no date, and two runs give the same bytes.
lame_voice=(--quiet --noreplaygain --nohist -q 2 -b 96 -m m)
lame_fx=(--quiet --noreplaygain --nohist -q 2 -b 128 -m m)
lame_music=(--quiet --noreplaygain --nohist -q 2 -b 160 -m j)

for entry in "${clips[@]}"; do
    stem=${entry%%|*}
    rest=${entry#*|}
    IFS='|' read -r text clip_speed clip_pitch <<<"$rest"
    raw="$work/$stem.raw.wav"
    wav="$work/$stem.wav"
    espeak-ng -v "$voice" -p "${clip_pitch:-$pitch}" -s "${clip_speed:-$speed}" -w "$raw" "$text"
    # Trim silence off both ends (reverse trick for the tail), resample to
    # 44.1 kHz mono, a few ms of fade so a cut never clicks, peak -1 dBFS.
    sox -R "$raw" -b 16 -e signed-integer -c 1 "$wav" \
        silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse \
        rate -v 44100 treble +3 3000 \
        fade t 0.005 reverse fade t 0.015 reverse norm -1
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
