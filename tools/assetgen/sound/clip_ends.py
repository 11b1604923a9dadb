#!/usr/bin/env python3
"""clip_ends.py RAWDIR CLIPDIR: no voice clip ends more than 20 ms earlier than
festival's own output of it.

For each clip the sound is measured from its first to its last sample at or above
-50 dBFS, both in festival's output (RAWDIR/female_zuvy_<stem>_ovox.wav, as
make_sounds.sh keeps it with MAKE_SOUNDS_RAW) and in the shipped clip (decoded from
CLIPDIR/female_zuvy_<stem>_ovox.mp3); a clip that is slowed down on purpose is
compared at its own tempo. Prints one line per clip; exits 1 when one is short.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from trim_points import sound_extent  # noqa: E402

STEMS = ["alright", "beautiful", "cool", "em", "fantastic", "fine", "good", "goodpick", "great", "ilikeit",
         "iloveit", "nice", "notbad", "trymore", "wonderful", "yes"]
TEMPO = {"em": 0.85}  # the "tempo -s" of make_sounds.sh's clip list
MAX_SHORT = 0.020


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    raw_dir, clip_dir = argv[1], argv[2]
    bad = 0
    worst = 0.0
    with tempfile.TemporaryDirectory() as tmp:
        for stem in STEMS:
            name = f"female_zuvy_{stem}_ovox"
            wav = os.path.join(tmp, name + ".wav")
            try:
                subprocess.run(["lame", "--quiet", "--decode", os.path.join(clip_dir, name + ".mp3"), wav], check=True)
                r0, r1, _ = sound_extent(os.path.join(raw_dir, name + ".wav"))
                c0, c1, _ = sound_extent(wav)
            except (OSError, ValueError, subprocess.CalledProcessError) as e:
                print(f"FAIL {stem}: {e}")
                bad += 1
                continue
            want = (r1 - r0) / TEMPO.get(stem, 1.0)
            short = want - (c1 - c0)
            worst = max(worst, short)
            print(f"{stem:10s} festival {want * 1000:6.1f} ms, clip {(c1 - c0) * 1000:6.1f} ms, "
                  f"{'short by' if short > 0 else 'long by'} {abs(short) * 1000:5.1f} ms")
            if short > MAX_SHORT:
                print(f"FAIL {stem}: ends {short * 1000:.1f} ms early (at most {MAX_SHORT * 1000:.0f})")
                bad += 1
    print(f"clip_ends: {len(STEMS) - bad} of {len(STEMS)} clips whole, the shortest {worst * 1000:.1f} ms short")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
