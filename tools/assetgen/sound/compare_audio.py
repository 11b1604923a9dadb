#!/usr/bin/env python3
"""Compares two decoded 16-bit PCM WAV files within a small tolerance.

    compare_audio.py A.wav B.wav [TOLERANCE_FRACTION] [MAX_LENGTH_DIFF]

Exit 0 when both have the same channels and rate, lengths within
MAX_LENGTH_DIFF frames, and every sample of the common part within
TOLERANCE_FRACTION of full scale; else prints why and exits 1.
"""
import array
import sys
import wave


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples, got %d bytes" % (path, w.getsampwidth()))
        channels, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
        data = array.array("h")
        data.frombytes(w.readframes(frames))
    if sys.byteorder == "big":
        data.byteswap()
    return channels, rate, data


def compare(a_path, b_path, tolerance, max_len_diff):
    ca, ra, a = read(a_path)
    cb, rb, b = read(b_path)
    if ca != cb:
        return "channels differ: %d vs %d" % (ca, cb)
    if ra != rb:
        return "sample rates differ: %d vs %d" % (ra, rb)
    fa, fb = len(a) // ca, len(b) // cb
    if abs(fa - fb) > max_len_diff:
        return "lengths differ by %d frames (%d vs %d, limit %d)" % (abs(fa - fb), fa, fb, max_len_diff)
    limit = int(tolerance * 32768)
    n = min(len(a), len(b))
    worst, worst_at = 0, 0
    for i in range(n):
        d = a[i] - b[i]
        if d < 0:
            d = -d
        if d > worst:
            worst, worst_at = d, i
    if worst > limit:
        return "samples differ by up to %d (limit %d) at frame %d (%.3f s)" % (
            worst, limit, worst_at // ca, (worst_at // ca) / float(ra))
    return None


def main(argv):
    if len(argv) not in (3, 4, 5):
        sys.stderr.write(__doc__)
        return 2
    tolerance = float(argv[3]) if len(argv) > 3 else 0.01
    max_len_diff = int(argv[4]) if len(argv) > 4 else 1152
    try:
        why = compare(argv[1], argv[2], tolerance, max_len_diff)
    except (OSError, EOFError, ValueError, wave.Error) as e:
        why = "cannot read: %s" % e
    if why:
        print(why)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
