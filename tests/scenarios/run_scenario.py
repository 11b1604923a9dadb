#!/usr/bin/env python3
"""Runs one runner scenario: tests/scenarios/<name>.script with <name>.expect and/or <name>.py.

    run_scenario.py --runner build/dressup --work DIR tests/scenarios/<name>.script

1. `dressup --headless <args> --assets <repo>/assets --script X --trace DIR/<name>/trace.txt`
   in DIR/<name>/ (so files the script writes land beside the trace); `# args: ...` on
   the script's first line adds runner arguments. A non-zero exit fails.
2. ../shared/tools/check-trace on the trace, when that file exists beside the repository.
3. <name>.expect: an ordered subsequence of trace lines (see the README).
4. <name>.py TRACE.
A script with neither file still has to run to its end and write a well-formed trace.
The trace is kept in DIR/<name>/ for a look after a failure.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
CHECK_TRACE = os.path.join(os.path.dirname(REPO), "shared", "tools", "check-trace")


def script_args(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline().strip()
    if first.startswith("#"):
        body = first[1:].strip()
        if body.startswith("args:"):
            return shlex.split(body[len("args:"):])
    return []


def parse_expect(path):
    """[(line number, negative, frame or None, channel, words, words is a prefix)]"""
    out = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            negative = line.startswith("!")
            if negative:
                line = line[1:].strip()
            parts = line.split(" ", 2)
            if negative and parts and parts[0] != "*" and not parts[0].isdigit():
                # "! <channel> [<first words>]": no line of that channel, in any frame, whose
                # words start with these whole words.
                words = line.split(" ", 1)
                out.append((n, negative, None, words[0], (words[1].strip() if len(words) > 1 else ""), True))
                continue
            if len(parts) < 2 or not (parts[0] == "*" or parts[0].isdigit()):
                sys.exit(f"{path}:{n}: expected '<frame>|* <channel> <words>', got {raw.rstrip()!r}")
            frame = None if parts[0] == "*" else int(parts[0])
            out.append((n, negative, frame, parts[1], parts[2].strip() if len(parts) > 2 else "", False))
    return out


def split_trace_line(raw):
    parts = raw.split(" ", 2)
    if len(parts) < 2 or not parts[0].isdigit():
        return None
    return int(parts[0]), parts[1], parts[2] if len(parts) > 2 else ""


def matches(entry, parsed):
    _, _, frame, channel, words, prefix = entry
    if parsed is None or (frame is not None and parsed[0] != frame) or parsed[1] != channel:
        return False
    if prefix:
        return not words or parsed[2] == words or parsed[2].startswith(words + " ")
    return parsed[2] == words


def show(entry):
    _, negative, frame, channel, words, prefix = entry
    where = "" if prefix else ("* " if frame is None else f"{frame} ")
    return f"{'!' if negative else ''}{where}{channel} {words}".rstrip()


def check_expect(expect_path, trace_lines, trace_path):
    parsed = [split_trace_line(l) for l in trace_lines]
    entries = parse_expect(expect_path)
    failures = []
    for entry in (e for e in entries if e[1]):
        for i, p in enumerate(parsed):
            if matches(entry, p):
                failures.append(f"{expect_path}:{entry[0]}: must not appear: {show(entry)}\n"
                                f"  found at trace line {i + 1}: {trace_lines[i]}")
                break
    at, last = 0, -1
    for entry in (e for e in entries if not e[1]):
        found = next((i for i in range(at, len(parsed)) if matches(entry, parsed[i])), None)
        if found is None:
            lo, hi = max(0, last - 5), min(len(trace_lines), last + 8)
            context = "\n".join(f"  {i + 1:5}{'>' if i == last else ' '} {trace_lines[i]}" for i in range(lo, hi))
            where = f"after trace line {last + 1}" if last >= 0 else "anywhere"
            failures.append(f"{expect_path}:{entry[0]}: missing {where}: {show(entry)}\n"
                            f"  trace around the last match:\n{context or '  (empty trace)'}")
            break
        at, last = found + 1, found
    for f in failures:
        print(f, file=sys.stderr)
    if failures:
        print(f"trace kept: {trace_path}", file=sys.stderr)
    return not failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runner", required=True)
    ap.add_argument("--work", required=True, help="folder for the traces")
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("script")
    a = ap.parse_args()

    script = os.path.abspath(a.script)
    name = os.path.splitext(os.path.basename(script))[0]
    base = os.path.splitext(script)[0]
    work = os.path.abspath(os.path.join(a.work, name))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    trace = os.path.join(work, "trace.txt")
    runner = os.path.abspath(a.runner)
    assets = os.path.abspath(a.assets)

    # DRESSUP_EMULATOR: a cross build's runner runs under qemu-user.
    cmd = [*shlex.split(os.environ.get("DRESSUP_EMULATOR", "")), runner, "--headless", "--assets", assets, *script_args(script), "--script", script, "--trace", trace]
    p = subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=900)
    if p.returncode != 0:
        print(f"runner exited with {p.returncode}: {shlex.join(cmd)}", file=sys.stderr)
        print(p.stderr.rstrip(), file=sys.stderr)
        print(f"trace kept: {trace}", file=sys.stderr)
        return 1
    if p.stderr.strip():
        print(p.stderr.rstrip(), file=sys.stderr)

    if os.path.exists(CHECK_TRACE):
        c = subprocess.run([sys.executable, CHECK_TRACE, trace], capture_output=True, text=True)
        if c.returncode != 0:
            print(f"check-trace: the trace does not fit the runner's grammar:\n{c.stdout.rstrip()}", file=sys.stderr)
            print(f"trace kept: {trace}", file=sys.stderr)
            return 1

    with open(trace, encoding="utf-8") as f:
        lines = f.read().splitlines()
    ok = True
    checked = False
    if os.path.exists(base + ".expect"):
        checked = True
        ok = check_expect(base + ".expect", lines, trace) and ok
    if ok and os.path.exists(base + ".py"):
        checked = True
        env = dict(os.environ, DRESSUP_RUNNER=runner, DRESSUP_ASSETS=assets,
                   PYTHONPATH=HERE + os.pathsep + os.environ.get("PYTHONPATH", ""))
        c = subprocess.run([sys.executable, base + ".py", trace], cwd=work, env=env)
        ok = c.returncode == 0
    if not checked:
        # Only the exit status and the trace's form were checked.
        print(f"{name}: no {name}.expect or {name}.py: ran cleanly")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
