#!/usr/bin/env python3
"""trim_points.py WAV: prints "START END" in seconds, where a voice clip is cut.

The sound runs from the first to the last sample at or above -50 dBFS; the cut keeps
5 ms before it and holds 40 ms after it, so a quiet final consonant (the t of "it")
and its release stay whole. Never past the file's own ends.
"""
import array
import sys
import wave

THRESHOLD = 10 ** (-50 / 20)
PRE = 0.005
HOLD = 0.040


def sound_extent(path):
    """(first, last, length) in seconds of the samples at or above -50 dBFS (any channel)."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: 16-bit samples expected")
        rate, channels, n = w.getframerate(), w.getnchannels(), w.getnframes()
        data = array.array("h", w.readframes(n))
    if sys.byteorder == "big":
        data.byteswap()
    limit = THRESHOLD * 32768
    loud = [i for i, x in enumerate(data) if abs(x) >= limit]
    if not loud:
        raise ValueError(f"{path}: no sound above -50 dBFS")
    return loud[0] // channels / rate, loud[-1] // channels / rate, n / rate


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        first, last, length = sound_extent(argv[1])
    except (OSError, ValueError, wave.Error, EOFError) as e:
        sys.stderr.write(f"trim_points: {e}\n")
        return 1
    print(f"{max(0.0, first - PRE):.6f} {min(length, last + HOLD):.6f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
