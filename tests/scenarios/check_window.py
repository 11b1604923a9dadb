#!/usr/bin/env python3
"""Window mode without a display: SDL's dummy video and audio drivers. The program
must start the game as the headless runner does, run its frame loop and end with
status 0 when asked to quit (SIGINT is SDL's quit event). Its --record script,
replayed headless, ends in the dump the window wrote.

    check_window.py path/to/dressup
"""
import os
import signal
import subprocess
import sys
import tempfile
import time


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def no_display():
    """With no display and no driver named, SDL would pick its offscreen driver: refused."""
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY")}
    env["SDL_AUDIODRIVER"] = "dummy"
    wanted = "dressup: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless"
    with tempfile.TemporaryDirectory() as cwd:
        try:
            p = subprocess.run([sys.argv[1]], cwd=cwd, env=env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            return "still running after 30 s (playing with no display)"
    last = (p.stderr.rstrip("\n").splitlines() or [""])[-1]
    if p.returncode != 1 or last != wanted:
        return f"exit {p.returncode}, stderr {p.stderr.strip()[-300:]!r}"
    return None


def main():
    problem = no_display()
    if problem:
        print("window mode without a display: " + problem, file=sys.stderr)
        return 1
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as cwd:
        trace = os.path.join(cwd, "trace.txt")
        record = os.path.join(cwd, "session.script")
        p = subprocess.Popen([sys.argv[1], "--size", "540x960", "--stats", "--trace", trace, "--record", record],
                             cwd=cwd, env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(1.5)
        p.send_signal(signal.SIGINT)
        try:
            out, err = p.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            p.kill()
            print("window mode did not quit on SIGINT", file=sys.stderr)
            return 1
        with open(trace) as f:
            lines = f.read().splitlines()
        replay = subprocess.run([sys.argv[1], "--headless", "--script", "-", "--trace", os.devnull],
                                input=(read(record) or "") + "dump replay.json\n", text=True, cwd=cwd, env=env,
                                capture_output=True, timeout=120)
        dumps = [read(os.path.join(cwd, "replay.json")), read(record + ".dump.json")]
        same = replay.returncode == 0 and dumps[0] is not None and dumps[0] == dumps[1]
    problems = []
    if p.returncode != 0:
        problems.append(f"exit {p.returncode}")
    for wanted in ("0 app launch", "0 director run HelloWorld"):
        if wanted not in lines:
            problems.append(f"no '{wanted}' in the trace")
    if not any(l.split(" ", 2)[1:2] == ["audio"] for l in lines):
        problems.append("no audio line: the recording wrapper is missing with --trace")
    if not same:
        problems.append(f"the --record script does not replay to the window's dump ({replay.stderr.strip()})")
    if problems:
        print("window mode: " + "; ".join(problems), file=sys.stderr)
        print(err[-2000:], file=sys.stderr)
        return 1
    print(f"window mode ran and quit cleanly ({len(lines)} trace lines)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
