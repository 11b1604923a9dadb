#!/usr/bin/env python3
"""What a screen costs while nothing on it moves, in a real window (Xvfb, the same
software GL as a player without a GPU would have): the process's CPU time (all its
threads, the GL driver's included) over a stretch of seconds on the still dress-up
screen and on the animated title, once as the game runs (unchanged frames not drawn)
and once with --always-draw (every frame drawn, as before). Then the share of frames
the game skipped, from its --frame-times.

    bench/still_screen.py build/dressup [--seconds 20] [--repeat 1]

Prints CPU-seconds per minute for each case and the ratios; nothing is asserted. The
targets: the still dress-up screen at no more than 0.05 x its always-drawn cost, the
title unchanged (it never stops moving).
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "window"))
import xsession  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime, every thread


def frame_lines(path):
    try:
        with open(path) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def measure(runner, work, screen, always, seconds):
    args = ["--size", "768x1024", "--start", screen, "--assets", os.path.join(REPO, "assets")]
    if always:
        args.append("--always-draw")
    with xsession.Xvfb() as x:
        game = xsession.Game(runner, x.display, work, args, name=f"{screen}{'-always' if always else ''}")
        try:
            game.wait_for(r"^0 director run ")
            game.find_window()
            time.sleep(3.0)  # the build and its first animations settle
            first = len(frame_lines(game.frames_path))
            t0, c0 = time.monotonic(), cpu_seconds(game.proc.pid)
            time.sleep(seconds)
            t1, c1 = time.monotonic(), cpu_seconds(game.proc.pid)
            lines = frame_lines(game.frames_path)[first:]
        finally:
            game.stop()
    skipped = sum(1 for l in lines if l.endswith(" skip"))
    return (c1 - c0) * 60.0 / (t1 - t0), len(lines), skipped


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("runner")
    ap.add_argument("--seconds", type=float, default=20.0)
    ap.add_argument("--repeat", type=int, default=1)
    args = ap.parse_args()
    if not (shutil.which("Xvfb") and shutil.which("xdotool")):
        print("still_screen: skipped (needs Xvfb and xdotool)")
        return 0
    runner = os.path.abspath(args.runner)
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for screen in ("dressup", "title"):
            for always in (False, True):
                runs = [measure(runner, work, screen, always, args.seconds) for _ in range(args.repeat)]
                results[(screen, always)] = min(runs)
    print(f"CPU of a screen in a window (Xvfb, {os.cpu_count()} cores, {args.seconds:g} s, "
          f"best of {args.repeat}), CPU-seconds per minute:")
    for screen, label in (("dressup", "still dress-up screen"), ("title", "animated title")):
        skip, always = results[(screen, False)], results[(screen, True)]
        ratio = skip[0] / always[0] if always[0] > 0 else float("nan")
        print(f"  {label}: {skip[0]:.2f} drawn on change, {always[0]:.2f} drawn every frame: {ratio:.3f} x; "
              f"{skip[2]} of {skip[1]} frames not drawn")
    return 0


if __name__ == "__main__":
    sys.exit(main())
