#!/usr/bin/env python3
"""An installed game finds its assets wherever its prefix is, and says so when it cannot.

1. `cmake --install` into a temporary prefix, then the prefix is moved: the installed
   binary, run headless from elsewhere, draws a title that is not black and misses no
   picture; with one installed picture removed, that one is missing (so the installed
   copy is what it reads, not the source tree's).
2. The binary alone, copied where no assets are beside it: one line naming the places it
   looked in, status 1.
3. --version prints the project's name and version; --help lists every option.

    check_install.py BUILD_DIR VERSION [CMAKE]
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scenarios"))
import scenario_lib as sl  # noqa: E402

TITLE = "frames 45\nscreenshot title.png\n"


class Failure(Exception):
    pass


def png_rgb_mean(path):
    """Mean of R, G and B over a PNG the runner wrote."""
    w, h, rows = sl.png_pixels(path)
    return sum(sum(px) for row in rows for px in row) / (w * h * 3)


def run(binary, cwd, args, script=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    # A cross build's binary runs under its emulator (qemu-user), as the scenarios do.
    emulator = os.environ.get("DRESSUP_EMULATOR", "").split()
    return subprocess.run([*emulator, binary, *args], input=script, capture_output=True, text=True, cwd=cwd, env=env,
                          timeout=120)


def title_run(binary, cwd):
    p = run(binary, cwd, ["--headless", "--script", "-"], TITLE)
    if p.returncode != 0:
        raise Failure(f"{binary}: status {p.returncode}: {p.stderr.strip()}")
    return p.stdout.splitlines()


def main():
    build, version = sys.argv[1], sys.argv[2]
    cmake = sys.argv[3] if len(sys.argv) > 3 else "cmake"
    report = []
    with tempfile.TemporaryDirectory() as tmp:
        try:
            prefix, moved, elsewhere = (os.path.join(tmp, n) for n in ("prefix", "moved", "elsewhere"))
            os.mkdir(elsewhere)
            subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, capture_output=True)
            os.rename(prefix, moved)
            binary = os.path.join(moved, "bin", "dressup")

            trace = title_run(binary, elsewhere)
            missing = [l for l in trace if " texture missing " in l]
            if missing:
                raise Failure(f"the installed game misses pictures: {missing[:3]}")
            mean = png_rgb_mean(os.path.join(elsewhere, "title.png"))
            if mean < 20:
                raise Failure(f"the installed game's title is (nearly) black: mean {mean:.1f}")
            report.append(f"moved prefix: title drawn (mean {mean:.0f}), no missing picture")

            os.remove(os.path.join(moved, "share", "dressup", "assets", "title.png"))
            if not any(l.endswith(" texture missing title.png") for l in title_run(binary, elsewhere)):
                raise Failure("with the installed title.png removed, it was still found: not the installed copy")
            report.append("the installed copy is the one read")

            lonely = os.path.join(tmp, "lonely", "bin")
            os.makedirs(lonely)
            shutil.copy(binary, lonely)
            p = run(os.path.join(lonely, "dressup"), elsewhere, ["--headless", "--script", "-"], TITLE)
            err = p.stderr.rstrip("\n")
            if p.returncode != 1 or "\n" in err or "no assets found" not in err or \
                    os.path.join(tmp, "lonely", "share", "dressup", "assets") not in err:
                raise Failure(f"no assets anywhere: status {p.returncode}, stderr {p.stderr!r}")
            report.append("no assets: " + err)

            p = run(binary, elsewhere, ["--version"])
            if p.returncode != 0 or p.stdout != f"dressup {version}\n":
                raise Failure(f"--version: status {p.returncode}, {p.stdout!r}")
            p = run(binary, elsewhere, ["--help"])
            if p.returncode != 0 or not all(f"  {o}" in p.stdout for o in ("--assets", "--record", "--fullscreen")):
                raise Failure(f"--help: status {p.returncode}, {p.stdout!r}")
        except (Failure, subprocess.CalledProcessError) as e:
            print("\n".join(report), file=sys.stderr)
            print("install: " + str(e), file=sys.stderr)
            return 1
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
