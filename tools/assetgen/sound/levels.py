#!/usr/bin/env python3
"""Checks the mastering levels of the game's sounds in a folder.

    levels.py DIR

The music is mastered to game loudness and the mixer ducks it under every effect and
voice (engine/audio/sdl_mixer/music_ducker.h); effects and voices are added at unity. So:
  - each music loop measures -18 +/- 2 LUFS integrated with a true peak of at most
    -1 dBTP (ffmpeg's ebur128 filter);
  - every effect peaks at most EFFECT_MAX, every voice clip at most VOICE_MAX;
  - in the mix as the backend makes it (tools/mixcheck.cpp, built here with the
    backend's own ducker): every voice is at least 1.5 x the music's RMS over its
    length, wherever in either tune it starts, and music, any effect and any voice
    started together stay below full scale.
(The music used to be mastered quiet, peak 0.35 at most, so that voices over it at
unity stayed clear; with ducking the loops play at the loudness games play theirs, and
the voice-over-music and headroom rules are measured on the ducked mix instead of on
peaks added up.)
Peaks and RMS are measured on the decoded files (MP3 decoding may overshoot a little).
Prints one line per file and exits 1 when a rule fails.
"""
import array
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

MUSIC = ["back-on-track.mp3", "joyful-moments.mp3"]
EFFECTS = ["buttondown.wav", "buttonup.mp3", "start.wav"]
VOICES = ["female_zuvy_%s_ovox.mp3" % w for w in (
    "alright", "beautiful", "cool", "em", "fantastic", "fine", "good", "goodpick", "great",
    "ilikeit", "iloveit", "nice", "notbad", "trymore", "wonderful", "yes")]
LOUDNESS = (-20.0, -16.0)  # LUFS integrated
TRUE_PEAK_MAX = -1.0  # dBTP
EFFECT_MAX = 0.40
VOICE_MAX = 0.50
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def decode(path, tmp):
    """Samples of a sound file as floats in [-1, 1], interleaved, its channel count, and
    the 16-bit WAV it was decoded to."""
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    if path.endswith(".mp3"):
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
    else:
        subprocess.run(["sox", "-R", path, "-b", "16", "-e", "signed-integer", wav], check=True)
    with wave.open(wav, "rb") as w:
        channels = w.getnchannels()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [x / 32768.0 for x in data], channels, wav


def loudness(path):
    """(integrated LUFS, true peak dBTP) as ffmpeg's ebur128 filter measures them."""
    p = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128=peak=true",
                        "-f", "null", "-"], capture_output=True, text=True, check=True)
    summary = p.stderr[p.stderr.rfind("Summary:"):]
    i = re.search(r"I:\s+(-?[\d.]+) LUFS", summary)
    tp = re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if not i or not tp:
        raise ValueError("no loudness summary from ffmpeg")
    return float(i.group(1)), float(tp.group(1))


def peak(samples):
    return max(abs(x) for x in samples)


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    failures = []
    for tool, package in (("ffmpeg", "ffmpeg"), ("lame", "lame"), ("sox", "sox"), ("c++", "g++")):
        if not shutil.which(tool):
            print("FAIL %s not found: install the Debian package %s" % (tool, package))
            return 1
    with tempfile.TemporaryDirectory() as tmp:
        sound = {}
        for name in MUSIC + EFFECTS + VOICES:
            try:
                sound[name] = decode(os.path.join(folder, name), tmp)
            except (OSError, subprocess.CalledProcessError, wave.Error, EOFError) as e:
                failures.append("%s: cannot decode (%s)" % (name, e))
        if failures:
            print("\n".join(failures))
            return 1
        for name in MUSIC:
            try:
                lufs, tp = loudness(os.path.join(folder, name))
            except (subprocess.CalledProcessError, ValueError) as e:
                failures.append("%s: cannot measure its loudness (%s)" % (name, e))
                continue
            print("%-32s %.1f LUFS integrated (%.0f..%.0f), true peak %.1f dBTP (max %.0f)" % (
                name, lufs, LOUDNESS[0], LOUDNESS[1], tp, TRUE_PEAK_MAX))
            if not LOUDNESS[0] <= lufs <= LOUDNESS[1]:
                failures.append("%s: %.1f LUFS, not within %.0f..%.0f" % (name, lufs, LOUDNESS[0], LOUDNESS[1]))
            if tp > TRUE_PEAK_MAX:
                failures.append("%s: true peak %.1f dBTP, above %.0f" % (name, tp, TRUE_PEAK_MAX))
        for names, limit in ((EFFECTS, EFFECT_MAX), (VOICES, VOICE_MAX)):
            for name in names:
                p = peak(sound[name][0])
                print("%-32s peak %.3f (max %.2f), RMS %.4f" % (name, p, limit, rms(sound[name][0])))
                if p > limit:
                    failures.append("%s peaks at %.3f, above %.2f" % (name, p, limit))
        # the mixed result, with the backend's own ducking
        mixcheck = os.path.join(tmp, "mixcheck")
        subprocess.run(["c++", "-std=c++17", "-O2", "-I", REPO, "-o", mixcheck,
                        os.path.join(HERE, "..", "tools", "mixcheck.cpp")], check=True)
        p = subprocess.run([mixcheck, "--music", *(sound[n][2] for n in MUSIC),
                            "--effects", *(sound[n][2] for n in EFFECTS),
                            "--voices", *(sound[n][2] for n in VOICES)], capture_output=True, text=True)
        sys.stdout.write(p.stdout.replace(".mp3.wav", ".mp3").replace(".wav.wav", ".wav"))
        if p.returncode != 0:
            failures.append("the mix: " + (p.stderr.strip() or "see above"))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
