#!/usr/bin/env python3
"""Runs every scenario script on several runners and checks that their outputs agree.

    compare_runs.py --work DIR [--pictures exact|skip] [--build DIR ...] \
        --runner NAME=COMMAND ... tests/scenarios/*.script

COMMAND is the runner's command line (split like a shell would), e.g.
`x86_64=build/dressup` or `arm64=qemu-aarch64-static build-arm64/dressup`.
The first runner is the reference. Each script (each row of one with rows) runs in
DIR/<runner>/<scenario>/ with the arguments of its `# args:` line; the trace and every
file the script writes (dumps, screenshots) must be byte-identical to the reference's.
`--pictures skip` leaves PNG files out (a runner whose screenshots come from another
renderer); `--pictures pixels` compares their pixels rather than their bytes (another
PNG encoder). For pictures that differ, the
number of differing pixels and the largest channel difference are printed.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from run_scenario import cases, script_args  # noqa: E402


def read_png_rgba(path):
    """Pixels of an 8-bit RGBA or RGB PNG (what the runner writes), as (w, h, bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            kind = body[9]
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, bpp, bytes(out)


def picture_difference(a, b):
    wa, ha, bpp, pa = read_png_rgba(a)
    wb, hb, _, pb = read_png_rgba(b)
    if (wa, ha) != (wb, hb):
        return f"sizes {wa}x{ha} and {wb}x{hb}"
    pixels, worst = 0, 0
    for i in range(0, len(pa), bpp):
        d = max(abs(pa[i + k] - pb[i + k]) for k in range(bpp))
        if d:
            pixels += 1
            worst = max(worst, d)
    return f"{pixels} pixels differ, by up to {worst}"


def run_one(command, script, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    cmd = [*command, "--headless", "--assets", os.path.join(REPO, "assets"), *script_args(script),
           "--script", script, "--trace", "trace.txt"]
    p = subprocess.run(cmd, cwd=folder, capture_output=True, text=True, timeout=1800)
    return p.returncode, p.stderr


def outputs(folder):
    return sorted(os.listdir(folder))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--work", required=True)
    ap.add_argument("--runner", action="append", required=True, help="NAME=COMMAND")
    ap.add_argument("--pictures", choices=("exact", "pixels", "skip"), default="exact")
    ap.add_argument("--build", action="append", default=[], help="cmake --build this folder first")
    ap.add_argument("--cmake", default="cmake")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("COMPARE_JOBS", min(8, os.cpu_count() or 2))))
    ap.add_argument("scripts", nargs="+")
    a = ap.parse_args()

    for folder in a.build:
        # A stale cross build would compare other sources; bring it up to date.
        p = subprocess.run([a.cmake, "--build", folder, "-j", str(max(1, a.jobs))], capture_output=True, text=True)
        if p.returncode != 0:
            print(f"building {folder} failed:\n{p.stdout[-3000:]}{p.stderr[-2000:]}")
            return 1

    runners = []
    for spec in a.runner:
        name, _, command = spec.partition("=")
        # The scripts run in their own folders: paths in the command become absolute.
        words = [os.path.abspath(w) if "/" in w and os.path.exists(w) else w for w in shlex.split(command)]
        runners.append((name, words))
    work = os.path.abspath(a.work)
    # A scenario's rows are cases of their own, each a plain script.
    named = [c for s in a.scripts for c in cases(os.path.abspath(s), os.path.join(work, ".rows"))]
    scripts = [path for _, path, _ in named]
    case_of = {path: case for case, path, _ in named}

    jobs = [(name, command, s, os.path.join(work, name, case_of[s])) for s in scripts for name, command in runners]
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        results = list(pool.map(lambda j: run_one(j[1], j[2], j[3]), jobs))
    status = {(j[0], j[2]): r for j, r in zip(jobs, results)}

    failures = 0
    ref = runners[0][0]
    for s in scripts:
        scenario = case_of[s]
        problems = []
        for name, _ in runners:
            code, err = status[(name, s)]
            if code != 0:
                problems.append(f"{name} exited with {code}: {err.strip()[:300]}")
        if not problems:
            base = os.path.join(work, ref, scenario)
            for name, _ in runners[1:]:
                other = os.path.join(work, name, scenario)
                files = sorted(set(outputs(base)) | set(outputs(other)))
                for f in files:
                    if a.pictures == "skip" and f.endswith(".png"):
                        continue
                    pa, pb = os.path.join(base, f), os.path.join(other, f)
                    if not os.path.exists(pa) or not os.path.exists(pb):
                        problems.append(f"{f}: written by only one of {ref} and {name}")
                        continue
                    with open(pa, "rb") as x, open(pb, "rb") as y:
                        if x.read() == y.read():
                            continue
                    if a.pictures == "pixels" and f.endswith(".png") and read_png_rgba(pa) == read_png_rgba(pb):
                        continue
                    if f.endswith(".png"):
                        problems.append(f"{f}: {ref} and {name} differ: {picture_difference(pa, pb)}")
                    else:
                        problems.append(f"{f}: {ref} and {name} differ (diff {pa} {pb})")
        if problems:
            failures += 1
            print(f"{scenario}: DIFFERS")
            for p in problems:
                print(f"  {p}")
    names = ", ".join(n for n, _ in runners)
    print(f"{len(scripts) - failures} of {len(scripts)} scenarios give the same outputs on {names}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
