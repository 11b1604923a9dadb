#!/usr/bin/env python3
"""Worst frame of each screen change, played in real time (--realtime) with the frame
times written beside the trace (--frame-times): a play-through twice in one process,
so the first pass is cold (every picture decoded that run) and the second warm (all
cached). Each run is repeated and the best of the repeats kept, since the machine is
shared; with --cores 0,1 the runner is limited to those cores (taskset).

    bench/frames.py build/dressup [--repeat 3] [--cores 0,1] [--workers N]

Prints, per screen change, the worst frame's wall and CPU time (ms) from the trigger
to two frames after its transition ends; then the launch (frame 0) and the worst
frame of the whole session. Nothing is asserted: these are figures to read.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
PLAY = os.path.join(REPO, "tests", "scenarios", "decode_workers.script")


def session_script():
    with open(PLAY) as f:
        body = [l for l in f.read().splitlines()
                if l.strip() and not l.startswith("#") and not l.startswith(("screenshot", "dump"))]
    return "\n".join(body + body) + "\n"


def run_once(runner, cores, workers, work):
    trace, times = os.path.join(work, "trace.txt"), os.path.join(work, "times.txt")
    cmd = [runner, "--headless", "--size", "1080x1920", "--assets", os.path.join(REPO, "assets"), "--realtime",
           "--script", "-", "--trace", trace, "--frame-times", times]
    if workers is not None:
        cmd += ["--decode-workers", str(workers)]
    if cores:
        cmd = ["taskset", "-c", cores] + cmd
    subprocess.run(cmd, input=session_script(), text=True, check=True, cwd=work)
    frames = {}
    with open(times) as f:
        for line in f:
            n, cpu, wall = map(int, line.split()[:3])
            frames[n] = (cpu, wall)
    changes = []  # (label, first frame, last frame)
    seen = {}
    taps = {"cold": [], "warm": []}  # touches on the dress-up screen: garments, stages, background
    screen = ""
    with open(trace) as f:
        for line in f:
            m = re.match(r"(\d+) director (?:replace|run) (\w+)(?: (\w+) ([\d.]+))?$", line.strip())
            if m:
                frame, screen = int(m.group(1)), m.group(2)
                seen[screen] = seen.get(screen, 0) + 1
                if m.group(4):
                    label = f"to {screen} ({'cold' if seen[screen] == 1 else 'warm'})"
                    changes.append((label, frame, frame + int(float(m.group(4)) * 60) + 2))
            m = re.match(r"(\d+) log onTouchBegan", line.strip())
            if m and screen == "MakeUpLayer":
                taps["cold" if seen.get("MakeUpLayer", 0) <= 1 else "warm"].append(int(m.group(1)))
    for kind, starts in taps.items():
        for f0 in starts:
            changes.append((f"a tap on the dress-up screen ({kind})", f0, f0 + 3))
    return frames, changes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("runner")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--cores", default="")
    ap.add_argument("--workers", type=int, default=None)
    args = ap.parse_args()
    args.runner = os.path.abspath(args.runner)

    best = {}
    with tempfile.TemporaryDirectory() as work:
        for _ in range(args.repeat):
            frames, changes = run_once(args.runner, args.cores, args.workers, work)
            worst = {}
            for label, a, b in changes:
                w = max((frames[n] for n in range(a, b + 1) if n in frames), key=lambda t: t[1])
                if label not in worst or w[1] > worst[label][1]:
                    worst[label] = w
            rows = list(worst.items())
            rows.append(("launch (frame 0)", frames[0]))
            rows.append(("worst frame after launch", max((v for n, v in frames.items() if n > 0), key=lambda t: t[1])))
            for i, (label, (cpu, wall)) in enumerate(rows):
                key = (i, label)
                if key not in best or wall < best[key][1]:
                    best[key] = (cpu, wall)
    cores = args.cores or f"all {os.cpu_count()}"
    print(f"frames in real time, 1080x1920, cores {cores}, workers "
          f"{'default' if args.workers is None else args.workers}, best of {args.repeat}")
    print(f"{'':34} {'wall ms':>8} {'cpu ms':>8}")
    for (_, label), (cpu, wall) in sorted(best.items()):
        print(f"{label:34} {wall / 1000:8.2f} {cpu / 1000:8.2f}")


if __name__ == "__main__":
    sys.exit(main())
