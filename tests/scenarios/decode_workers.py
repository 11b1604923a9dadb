"""Decode threads change nothing the game or the checks can see: the trace (texture
loads included, at the frame and in the order the game asks), the dumps and the
screenshots are byte for byte those of the first run, with 0, 1 or 8 workers and in
real time. A missing and a broken picture give their placeholder and one log line
when asked for, whichever thread decoded them. --frame-times writes one line per
frame, outside the trace."""
import filecmp
import os
import re
import shutil
import subprocess
import tempfile

import scenario_lib as sl

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "decode_workers.script")
OUTPUTS = ["title.png", "selection.png", "dressup.png", "dressed.png", "showcase.png", "title_again.png",
           "home.json"]


def run_in(directory, args, assets=None):
    os.makedirs(directory, exist_ok=True)
    cmd = [*sl.emulator(), sl.runner(), "--headless", "--size", "1080x1920", "--assets", assets or os.environ["DRESSUP_ASSETS"],
           *args, "--script", SCRIPT, "--trace", "trace.txt"]
    p = subprocess.run(cmd, cwd=directory, capture_output=True, text=True, timeout=900)
    sl.check_equal(p.returncode, 0, f"exit status of {' '.join(args)} ({p.stderr.strip()})")
    with open(os.path.join(directory, "trace.txt")) as f:
        return f.read()


def same_run(first_dir, first_trace, other_dir, other_trace, what):
    if other_trace != first_trace:
        a, b = first_trace.splitlines(), other_trace.splitlines()
        n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
        raise sl.CheckFailed(f"{what}: trace line {n + 1} differs: {a[n:n + 1]} against {b[n:n + 1]}")
    for name in OUTPUTS:
        sl.check(filecmp.cmp(os.path.join(first_dir, name), os.path.join(other_dir, name), shallow=False),
                 f"{what}: {name} is the same file")


def check(t):
    first_dir = os.getcwd()
    first = t.text
    sl.check(t.count("texture", "load *") > 100, "the run loads the pictures of every screen")
    with tempfile.TemporaryDirectory() as work:
        for workers in ("0", "1", "8"):
            d = os.path.join(work, "w" + workers)
            same_run(first_dir, first, d, run_in(d, ["--decode-workers", workers]), f"{workers} workers")

        d = os.path.join(work, "realtime")
        same_run(first_dir, first, d, run_in(d, ["--realtime", "--frame-times", "times.txt"]), "--realtime")
        with open(os.path.join(d, "times.txt")) as f:
            lines = f.read().splitlines()
        last = int(first.splitlines()[-1].split(" ", 1)[0])
        sl.check_equal([int(l.split()[0]) for l in lines], list(range(0, last + 1)), "frame-times frames")
        sl.check(all(re.fullmatch(r"\d+ \d+ \d+( skip)?", l) for l in lines),
                 "frame-times lines are '<frame> <cpu> <wall>', 'skip' after frames that drew nothing")
        sl.check(any(l.endswith(" skip") for l in lines), "the still dress-up screen's frames are not drawn")

        # One picture the selection names ahead is missing, one the dress-up names is broken.
        assets = os.path.join(work, "assets")
        shutil.copytree(os.environ["DRESSUP_ASSETS"], assets)
        os.remove(os.path.join(assets, "sel_02.png"))
        with open(os.path.join(assets, "bench.png"), "r+b") as f:
            f.truncate(100)
        traces = []
        for workers in ("0", "8"):
            d = os.path.join(work, "broken" + workers)
            traces.append(run_in(d, ["--decode-workers", workers], assets))
        sl.check_equal(traces[1], traces[0], "a missing and a broken picture: trace with 8 workers against 0")
        bad = sl.parse_trace_text(traces[0])
        for name in ("sel_02.png", "bench.png"):
            logs = [l for l in bad if l.channel == "log" and re.fullmatch(rf"missing picture: {name}( \(.*\))?", l.words)]
            missing = [l for l in bad if l.channel == "texture" and l.words == f"missing {name}"]
            sl.check(len(logs) == 1 and len(missing) == 1, f"{name}: one log line and one missing line")
            first_ask = [l for l in sl.parse_trace_text(first) if l.channel == "texture" and l.words == f"load {name}"]
            sl.check_equal(missing[0].frame, first_ask[0].frame, f"{name}: reported in the frame it is asked for")


sl.main(check)
