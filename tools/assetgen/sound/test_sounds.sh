#!/usr/bin/env bash
# Checks the sound generator: every file is made and decodes, two runs give
# the same bytes, the committed assets still match what the tools make, the
# compare tool rejects what differs, durations and loop joins are sane, the
# mastering levels leave headroom (levels.py), and the recognition check
# (recognise.sh) refuses clips that say the wrong words.
#   test_sounds.sh [ASSETS_DIR]   (default: assets/ of this repository)
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../../.." && pwd)
assets=${1:-$repo/assets}
cmp_tool=$here/compare_audio.sh
py=/usr/bin/python3
[ -x "$py" ] || py=python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {  # check NAME COMMAND...
    local name=$1
    shift
    if "$@" >"$work/last.log" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $name"
        sed 's/^/    /' "$work/last.log"
    fi
}
refuses() { ! "$@"; }

names=(
    back-on-track.mp3 buttondown.wav buttonup.mp3 joyful-moments.mp3 start.wav
    female_zuvy_alright_ovox.mp3 female_zuvy_beautiful_ovox.mp3 female_zuvy_cool_ovox.mp3
    female_zuvy_em_ovox.mp3 female_zuvy_fantastic_ovox.mp3 female_zuvy_fine_ovox.mp3
    female_zuvy_good_ovox.mp3 female_zuvy_goodpick_ovox.mp3 female_zuvy_great_ovox.mp3
    female_zuvy_ilikeit_ovox.mp3 female_zuvy_iloveit_ovox.mp3 female_zuvy_nice_ovox.mp3
    female_zuvy_notbad_ovox.mp3 female_zuvy_trymore_ovox.mp3 female_zuvy_wonderful_ovox.mp3
    female_zuvy_yes_ovox.mp3
)

MAKE_SOUNDS_RAW="$work/raw" "$here/make_sounds.sh" "$work/run1" || { echo "FAIL: make_sounds.sh"; echo "0 passed, 1 failed"; exit 1; }
"$here/make_sounds.sh" "$work/run2" || { echo "FAIL: make_sounds.sh"; echo "0 passed, 1 failed"; exit 1; }

exact_set() {
    [ "$(ls "$work/run1" | sort)" = "$(printf '%s\n' "${names[@]}" | sort)" ]
}
check "makes exactly the game's ${#names[@]} sound files" exact_set

same_bytes() {
    local f
    for f in "${names[@]}"; do cmp "$work/run1/$f" "$work/run2/$f" || return 1; done
}
check "two runs give identical bytes" same_bytes

duration() { sox --i -D "$1"; }
in_range() {  # in_range FILE MIN MAX (seconds)
    local d
    d=$(duration "$1") || return 1
    echo "$1: $d s, wanted $2..$3"
    awk -v d="$d" -v lo="$2" -v hi="$3" 'BEGIN { exit !(d >= lo && d <= hi) }'
}
decodes_44k() {  # decodes_44k FILE CHANNELS...
    local f=$1 r c
    shift
    r=$(sox --i -r "$f") && c=$(sox --i -c "$f") || return 1
    echo "$f: rate $r channels $c"
    [ "$r" = 44100 ] || return 1
    local want
    for want in "$@"; do [ "$c" = "$want" ] && return 0; done
    return 1
}
for f in "${names[@]}"; do
    case "$f" in
        female_*) check "$f mono 44.1 kHz" decodes_44k "$work/run1/$f" 1
                  check "$f is a short clip" in_range "$work/run1/$f" 0.2 2.0 ;;
        back-on-track.mp3|joyful-moments.mp3)
                  check "$f 44.1 kHz" decodes_44k "$work/run1/$f" 1 2
                  check "$f is 16-24 s" in_range "$work/run1/$f" 16 24 ;;
        start.wav) check "$f 44.1 kHz" decodes_44k "$work/run1/$f" 1 2
                   check "$f is under 1 s" in_range "$work/run1/$f" 0.2 0.999 ;;
        *)        check "$f 44.1 kHz" decodes_44k "$work/run1/$f" 1 2
                  check "$f is a short blip" in_range "$work/run1/$f" 0.02 0.4 ;;
    esac
done

# Clips must hold sound all through, not a blip in silence: RMS clear of the
# noise floor and within 20 dB of the file's own peak (the levels are mastered
# with headroom, so the check is relative to each file's peak).
has_energy() {
    local st pk rms
    st=$(sox -R "$1" -n stats 2>&1)
    pk=$(awk '/^Pk lev dB/ { print $4 }' <<<"$st")
    rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$st")
    echo "$1: peak $pk dB, RMS $rms dB"
    awk -v p="$pk" -v r="$rms" 'BEGIN { exit !(r > -40 && p - r < 20) }'
}
for f in "${names[@]}"; do check "$f has energy" has_energy "$work/run1/$f"; done

# The loops must join without a click. On the synth's own PCM the bend
# across the wrap (second difference) must look like its neighbours within
# 10 ms, not like a step; the MP3 round trip blurs the join a little, so
# there the step across the wrap only has to stay within ordinary steps.
g++ -std=c++17 -O2 -o "$work/synth" "$here/synth.cpp" && mkdir -p "$work/pcm" && "$work/synth" "$work/pcm"
join_check() {  # join_check WAV MODE (bend|step)
    "$py" - "$1" "$2" <<'EOF'
import array, sys, wave
w = wave.open(sys.argv[1])
c = w.getnchannels()
d = array.array("h", w.readframes(w.getnframes()))
for ch in range(c):
    s = d[ch::c]
    if sys.argv[2] == "step":
        steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
        typical, join = steps[int(0.99 * len(steps))], abs(s[0] - s[-1])
        ok = join <= typical
    else:
        k = 441
        ring = list(s[-k:]) + list(s[:k])
        bend = [abs(ring[i + 1] - 2 * ring[i] + ring[i - 1]) for i in range(1, len(ring) - 1)]
        join = max(bend[k - 2], bend[k - 1])
        rest = sorted(bend[:k - 2] + bend[k:])
        typical = rest[len(rest) // 2]
        ok = join <= 5 * typical
    print("channel %d: join %d, typical %d" % (ch, join, typical))
    if not ok:
        sys.exit(1)
EOF
}
loop_joins_mp3() {
    lame --quiet --decode "$1" "$work/loop.wav" && join_check "$work/loop.wav" step
}
cut_loop_refused() {  # cut mid-note (0.77 s: a loud spot in both tunes), it must click
    sox -R "$1" "$work/cut.wav" trim 0.77 && ! join_check "$work/cut.wav" bend
}
for tune in back-on-track joyful-moments; do
    check "$tune PCM loops seamlessly" join_check "$work/pcm/$tune.wav" bend
    check "$tune MP3 loops without a click" loop_joins_mp3 "$work/run1/$tune.mp3"
    check "$tune cut off its bar line shows a click" cut_loop_refused "$work/pcm/$tune.wav"
done

# Bad input stops the generator with one line that names what to install.
one_line_naming() {  # one_line_naming WORD COMMAND...: fails, and says WORD in one line
    local word=$1
    shift
    if "$@" >"$work/bad.out" 2>"$work/bad.err"; then echo "it succeeded"; return 1; fi
    cat "$work/bad.err"
    [ "$(wc -l <"$work/bad.err")" -eq 1 ] && grep -q "install the Debian package $word" "$work/bad.err"
}
mkdir -p "$work/nofestival"
for t in dirname mkdir mktemp rm grep cp g++ sox lame festival; do
    ln -s "$(command -v "$t")" "$work/nofestival/$t"
done
check "no text2wave: one line naming festival" one_line_naming festival \
    env PATH="$work/nofestival" "$BASH" "$here/make_sounds.sh" "$work/bad1"
check "no slt voice: one line naming festvox-us-slt-hts" one_line_naming festvox-us-slt-hts \
    env MAKE_SOUNDS_VOICE=cmu_us_none_hts "$BASH" "$here/make_sounds.sh" "$work/bad2"

# Mastering: music loudness and true peak, clip peaks, and the ducked mix: voices over
# the music, headroom for music + effect + voice.
check "levels of a fresh run" "$py" "$here/levels.py" "$work/run1"
[ -d "$assets" ] && check "levels of the committed sounds" "$py" "$here/levels.py" "$assets"
cp -r "$work/run1" "$work/loud"
sox -R "$work/run1/start.wav" "$work/loud/start.wav" vol 1.3
check "levels refuse an effect that leaves no headroom" refuses "$py" "$here/levels.py" "$work/loud"
# music 10 dB under game loudness (where it was before the mixer ducked it)
quiet_music() {
    cp -r "$work/run1" "$work/quiet" &&
        lame --quiet --decode "$work/run1/back-on-track.mp3" "$work/quiet/tune.wav" &&
        sox -R "$work/quiet/tune.wav" "$work/quiet/tune-10.wav" vol -10dB &&
        lame --quiet --noreplaygain --nohist -q 2 -b 160 -m j "$work/quiet/tune-10.wav" "$work/quiet/back-on-track.mp3"
}
quiet_music
check "levels refuse music 10 dB too quiet" refuses "$py" "$here/levels.py" "$work/quiet"

# Whole words: no clip ends more than 20 ms before festival's own output of it, and
# the check refuses a clip whose last 60 ms are cut off.
check "fresh clips end with festival's output" "$py" "$here/clip_ends.py" "$work/raw" "$work/run1"
[ -d "$assets" ] && check "committed clips end with festival's output" "$py" "$here/clip_ends.py" "$work/raw" "$assets"
cut_tail() {
    mkdir -p "$work/cut" && cp "$work/run1"/female_*.mp3 "$work/cut/" &&
        lame --quiet --decode "$work/run1/female_zuvy_iloveit_ovox.mp3" "$work/cut/full.wav" &&
        sox -R "$work/cut/full.wav" "$work/cut/short.wav" reverse trim 0.06 reverse &&
        lame --quiet --noreplaygain --nohist -q 2 -b 96 -m m "$work/cut/short.wav" "$work/cut/female_zuvy_iloveit_ovox.mp3"
}
cut_tail
check "clip ends refuse a clip cut 60 ms short" refuses "$py" "$here/clip_ends.py" "$work/raw" "$work/cut"

# The recognition check must refuse clips that say other words.
cp -r "$work/run1" "$work/swapped"
cp "$work/run1/female_zuvy_nice_ovox.mp3" "$work/swapped/female_zuvy_yes_ovox.mp3"
cp "$work/run1/female_zuvy_yes_ovox.mp3" "$work/swapped/female_zuvy_nice_ovox.mp3"
"$here/recognise.sh" "$work/run1" >"$work/rec.log" 2>&1
case $? in
    77) sed 's/^/    /' "$work/rec.log" ;;
    0) passed=$((passed + 1))
       check "recognition refuses two swapped clips" refuses "$here/recognise.sh" "$work/swapped" ;;
    *) failed=$((failed + 1)); echo "FAIL: the fresh clips are recognised"; sed 's/^/    /' "$work/rec.log" ;;
esac

# The compare tool: accepts regenerated files, refuses different ones.
if [ -d "$assets" ]; then
    matches_assets() {
        local f
        for f in "${names[@]}"; do "$cmp_tool" "$assets/$f" "$work/run1/$f" || return 1; done
    }
    check "committed assets match a fresh run" matches_assets
fi
sox -R "$work/run1/start.wav" "$work/louder.wav" vol 1.1
sox -R "$work/run1/start.wav" "$work/slightly.wav" vol 0.998
sox -R "$work/run1/start.wav" -c 2 "$work/stereo.wav"
sox -R "$work/run1/start.wav" -r 22050 "$work/half.wav"
sox -R "$work/run1/start.wav" "$work/short.wav" trim 0 0.5
sox -R "$work/run1/start.wav" "$work/reversed.wav" reverse
check "compare accepts a file against itself (mp3)" "$cmp_tool" "$work/run1/back-on-track.mp3" "$work/run2/back-on-track.mp3"
check "compare accepts a tiny level change" "$cmp_tool" "$work/run1/start.wav" "$work/slightly.wav"
check "compare refuses a different clip" refuses "$cmp_tool" "$work/run1/female_zuvy_good_ovox.mp3" "$work/run1/female_zuvy_nice_ovox.mp3"
check "compare refuses a different tune" refuses "$cmp_tool" "$work/run1/back-on-track.mp3" "$work/run1/joyful-moments.mp3"
check "compare refuses the same length played backwards" refuses "$cmp_tool" "$work/run1/start.wav" "$work/reversed.wav"
check "compare refuses a 10% louder file" refuses "$cmp_tool" "$work/run1/start.wav" "$work/louder.wav"
check "compare refuses other channels" refuses "$cmp_tool" "$work/run1/start.wav" "$work/stereo.wav"
check "compare refuses another rate" refuses "$cmp_tool" "$work/run1/start.wav" "$work/half.wav"
check "compare refuses a cut file" refuses "$cmp_tool" "$work/run1/start.wav" "$work/short.wav"
check "compare refuses a missing file" refuses "$cmp_tool" "$work/run1/start.wav" "$work/none.wav"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
