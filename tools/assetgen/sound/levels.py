#!/usr/bin/env python3
"""Checks the mastering levels of the game's sounds in a folder.

    levels.py DIR

The mixer adds the music, the effects and the voices at unity gain. So:
  - the music peaks at most MUSIC_MAX, every effect and voice clip at most CLIP_MAX;
  - the loudest music, the loudest effect and the loudest voice together stay below
    full scale, so one of each at once never clips;
  - every voice clip's RMS is at least VOICE_OVER_MUSIC times the RMS of the loudest
    stretch of music of the clip's length (either track), so the words stay clear.
Peaks and RMS are measured on the decoded files (MP3 decoding may overshoot a little).
Prints one line per file and exits 1 when a rule fails.
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

MUSIC = ["back-on-track.mp3", "joyful-moments.mp3"]
EFFECTS = ["buttondown.wav", "buttonup.mp3", "start.wav"]
VOICES = ["female_zuvy_%s_ovox.mp3" % w for w in (
    "alright", "beautiful", "cool", "em", "fantastic", "fine", "good", "goodpick", "great",
    "ilikeit", "iloveit", "nice", "notbad", "trymore", "wonderful", "yes")]
MUSIC_MAX = 0.35
CLIP_MAX = 0.40
TOGETHER_MAX = 0.98
VOICE_OVER_MUSIC = 1.5


def decode(path, tmp):
    """Samples of a sound file as floats in [-1, 1], interleaved, and its channel count."""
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
    return [x / 32768.0 for x in data], channels


def peak(samples):
    return max(abs(x) for x in samples)


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples))


def loudest_stretch(samples, channels, frames):
    """Highest RMS over any stretch of `frames` frames (10 ms steps)."""
    n = frames * channels
    sums = [0.0]
    for x in samples:
        sums.append(sums[-1] + x * x)
    best = 0.0
    for i in range(0, max(1, len(samples) - n), 441 * channels):
        j = min(i + n, len(samples))
        best = max(best, (sums[j] - sums[i]) / (j - i))
    return math.sqrt(best)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = argv[1]
    failures = []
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
        peaks = {name: peak(s) for name, (s, _) in sound.items()}
        for name in MUSIC:
            print("%-32s peak %.3f (max %.2f)" % (name, peaks[name], MUSIC_MAX))
            if peaks[name] > MUSIC_MAX:
                failures.append("%s peaks at %.3f, above %.2f" % (name, peaks[name], MUSIC_MAX))
        for name in EFFECTS + VOICES:
            if peaks[name] > CLIP_MAX:
                failures.append("%s peaks at %.3f, above %.2f" % (name, peaks[name], CLIP_MAX))
        together = max(peaks[n] for n in MUSIC) + max(peaks[n] for n in EFFECTS) + max(peaks[n] for n in VOICES)
        print("loudest music + effect + voice: %.3f (max %.2f)" % (together, TOGETHER_MAX))
        if together > TOGETHER_MAX:
            failures.append("music, effect and voice together peak at %.3f, above %.2f" % (together, TOGETHER_MAX))
        for name in EFFECTS:
            print("%-32s peak %.3f (max %.2f)" % (name, peaks[name], CLIP_MAX))
        for name in VOICES:
            samples, channels = sound[name]
            frames = len(samples) // channels
            music = max(loudest_stretch(*sound[m], frames) for m in MUSIC)
            ratio = rms(samples) / music
            print("%-32s peak %.3f, RMS %.4f = %.2f x the loudest music of its length" % (
                name, peaks[name], rms(samples), ratio))
            if ratio < VOICE_OVER_MUSIC:
                failures.append("%s: RMS only %.2f x the music's (min %.1f)" % (name, ratio, VOICE_OVER_MUSIC))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
