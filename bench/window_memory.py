#!/usr/bin/env python3
"""Window mode's resident memory after a full session against the bytes of the
pictures it decoded. The game runs in a private Xvfb (needs Xvfb and xdotool, as the
window checks do), is played through with the mouse (title, a model, a dress and a
hair style, the showcase and its backgrounds, the exit dialog, back to the title), and its
VmRSS / VmHWM are read from /proc before it quits. Decoded bytes are those of the
pictures in the trace's "texture load" lines (width x height x 4 from each file's
header); pictures decoded ahead but never shown are not in them. Beside it, the plain
SDL program (bench/plain/plain_window.cpp, built as dressup_plain_window next to the
game) holds the same pictures as textures in a window of the same size under the
same driver: the game's private memory against that program's is the figure to
read (target: at most 1.05 x).

    bench/window_memory.py build/dressup [--repeat 2]
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "window"))
import xsession  # noqa: E402

# Design points (768 x 1024, bottom-left), from the 768x1024 play-through script.
STEPS = [
    ((548.6, 1024 - 644.7), r" director replace Selection flipx 1$", 1.5),
    ((420, 1024 - 594), r" director replace MakeUpLayer flipx 2$", 2.6),
    ((230, 1024 - 894), r" audio effect-play buttondown.wav", 0.3),   # dresses
    ((715, 1024 - 464), r" texture load dress_00\d\.png$", 0.5),        # a dress
    ((530, 1024 - 894), r" audio effect-play buttondown.wav", 0.3),   # hair
    ((715, 1024 - 584), r" texture load hair_00\d\.png$", 0.5),         # a hair style
    ((714, 1024 - 154), r" log Value=", 1.0),                          # the showcase
    ((60, 1024 - 374), r" texture load bg\.png|audio effect-play", 0.3),  # a background
    ((60, 1024 - 374), r" texture load dressbg\.png", 0.3),            # the next one
    ("Escape", r" texture load box2\.png$", 0.3),                       # the exit dialog
    ((477, 445), r" director replace HelloWorld fade 0.5$", 1.0),        # Exit: the title
]


def picture_bytes(names):
    total = 0
    for name in names:
        with open(os.path.join(REPO, "assets", name), "rb") as f:
            head = f.read(24)
        w, h = struct.unpack(">II", head[16:24])
        total += w * h * 4
    return total


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def one_run(runner, work, extra=()):
    with xsession.Xvfb() as x:
        game = xsession.Game(runner, x.display, work, ["--size", "768x1024", *extra], name="memory")
        try:
            game.wait_for(r"^0 director run HelloWorld$")
            game.find_window()
            time.sleep(1.0)
            start = status_kb(game.proc.pid, "RssAnon")
            for point, pattern, settle in STEPS:
                if isinstance(point, str):
                    game.key(point)
                    game.wait_for(pattern)
                else:
                    game.click_until(point, pattern)
                time.sleep(settle)
            time.sleep(1.0)
            rss = {k: status_kb(game.proc.pid, k) for k in ("VmRSS", "VmHWM", "RssAnon", "RssFile")}
        finally:
            game.stop()
        with open(game.trace_path) as f:
            loads = sorted(set(re.findall(r"^\d+ texture load (\S+)$", f.read(), re.M)))
    return rss, loads, start


def plain_run(program, loads):
    """RssAnon (kB) of the plain program holding `loads` as textures, once it is ready."""
    with xsession.Xvfb() as x:
        env = dict(os.environ, DISPLAY=x.display, SDL_VIDEODRIVER="x11")
        proc = subprocess.Popen([program, "--size", "768x1024", "--assets", os.path.join(REPO, "assets"), *loads],
                                env=env, stdout=subprocess.PIPE, text=True)
        try:
            proc.stdout.readline()  # "ready N"
            time.sleep(1.0)
            return status_kb(proc.pid, "RssAnon")
        finally:
            proc.terminate()
            proc.wait(timeout=10)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("runner")
    ap.add_argument("--repeat", type=int, default=2)
    args = ap.parse_args()
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        print("window_memory: skipped (needs Xvfb and xdotool)")
        return 0
    best = None
    with tempfile.TemporaryDirectory() as work:
        for _ in range(args.repeat):
            result = one_run(os.path.abspath(args.runner), work)
            if best is None or result[0]["RssAnon"] < best[0]["RssAnon"]:
                best = result
    rss, loads, start = best
    decoded = picture_bytes(loads) / 1e6
    mb = {k: v / 1e3 for k, v in rss.items()}
    print(f"window mode after a full session (Xvfb, {os.cpu_count()} cores, best of {args.repeat}): "
          f"{len(loads)} pictures shown, {decoded:.1f} MB decoded")
    print(f"  resident {mb['VmRSS']:.1f} MB (peak {mb['VmHWM']:.1f}) = anonymous {mb['RssAnon']:.1f} "
          f"+ mapped files {mb['RssFile']:.1f} (shared libraries: Mesa's llvmpipe and LLVM under Xvfb)")
    print(f"  anonymous on the title {start / 1e3:.1f} MB; 1.1 x decoded + 25 MB = {1.1 * decoded + 25:.1f} MB")
    plain = os.path.join(os.path.dirname(os.path.abspath(args.runner)), "dressup_plain_window")
    if os.path.exists(plain):
        held = min(plain_run(plain, loads) for _ in range(args.repeat)) / 1e3
        none = min(plain_run(plain, []) for _ in range(args.repeat)) / 1e3
        print(f"  the plain SDL program holding the same {len(loads)} pictures: anonymous {held:.1f} MB "
              f"({none:.1f} MB with none); the game {mb['RssAnon'] / held:.3f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
