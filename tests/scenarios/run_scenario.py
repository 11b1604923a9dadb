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

Rows: a script may carry a table of variants, one `# row NAME: ARGS` line each (ARGS may
be empty). Each row runs as its own case, <name>_<NAME>, with ARGS as its `# args:`; a
line `@NAME[,NAME...] COMMAND` belongs to those rows only, every other line to all.
<name>.py gets the row as its second argument (scenario_lib.main_rows). With --expand
DIR, the rows are written to DIR/<name>_<NAME>.script (plain scripts) and listed.
"""
import argparse
import os
import re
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


def read_rows(path):
    """[(row, args text)] of a script's `# row NAME: ARGS` lines; [] for a plain script."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line.startswith("# row "):
                continue
            name, colon, args = line[len("# row "):].partition(":")
            name = name.strip()
            if not re.fullmatch(r"\w+", name) or any(r == name for r, _ in rows):
                sys.exit(f"{path}:{n}: expected '# row NAME: ARGS' with a new NAME, got {raw.rstrip()!r}")
            rows.append((name, args.strip() if colon else ""))
    return rows


def expand_row(path, row, args):
    """The script one row plays: its `# args:` line, then the lines of all rows and its own."""
    rows = {r for r, _ in read_rows(path)}
    out = [f"# args: {args}"] if args else []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("# row ") or line.startswith("# args:"):
                continue
            if line.startswith("@"):
                which, _, command = line[1:].partition(" ")
                names = which.split(",")
                unknown = [w for w in names if w not in rows]
                if unknown:
                    sys.exit(f"{path}:{n}: no row {unknown[0]!r} (rows: {', '.join(sorted(rows))})")
                if row not in names:
                    continue
                line = command
            out.append(line)
    return "\n".join(out) + "\n"


def cases(path, folder):
    """[(case name, script path, row or None)]: one case for a plain script, one a row
    otherwise (those scripts written into `folder`)."""
    name = os.path.splitext(os.path.basename(path))[0]
    rows = read_rows(path)
    if not rows:
        return [(name, path, None)]
    os.makedirs(folder, exist_ok=True)
    out = []
    for row, args in rows:
        case = f"{name}_{row}"
        script = os.path.join(folder, case + ".script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(expand_row(path, row, args))
        out.append((case, script, row))
    return out


def parse_expect(path, row=None):
    """[(line number, negative, frame or None, channel, words, words is a prefix)]; a line
    `@NAME[,NAME...] ...` counts for those rows only."""
    out = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("@"):
                which, _, line = line[1:].partition(" ")
                if row not in which.split(","):
                    continue
                line = line.strip()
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


def check_expect(expect_path, trace_lines, trace_path, row=None):
    parsed = [split_trace_line(l) for l in trace_lines]
    entries = parse_expect(expect_path, row)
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


def run_case(runner, assets, base, case, script, row, work_root):
    """Runs one case and its checks; True when they pass."""
    work = os.path.join(work_root, case)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    trace = os.path.join(work, "trace.txt")
    label = f"{case}: " if row is not None else ""

    # DRESSUP_EMULATOR: a cross build's runner runs under qemu-user.
    cmd = [*shlex.split(os.environ.get("DRESSUP_EMULATOR", "")), runner, "--headless", "--assets", assets,
           *script_args(script), "--script", script, "--trace", trace]
    p = subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=900)
    if p.returncode != 0:
        print(f"{label}runner exited with {p.returncode}: {shlex.join(cmd)}", file=sys.stderr)
        print(p.stderr.rstrip(), file=sys.stderr)
        print(f"trace kept: {trace}", file=sys.stderr)
        return False
    if p.stderr.strip():
        print(p.stderr.rstrip(), file=sys.stderr)

    if os.path.exists(CHECK_TRACE):
        c = subprocess.run([sys.executable, CHECK_TRACE, trace], capture_output=True, text=True)
        if c.returncode != 0:
            print(f"{label}check-trace: the trace does not fit the runner's grammar:\n{c.stdout.rstrip()}",
                  file=sys.stderr)
            print(f"trace kept: {trace}", file=sys.stderr)
            return False

    with open(trace, encoding="utf-8") as f:
        lines = f.read().splitlines()
    ok = True
    checked = False
    if os.path.exists(base + ".expect"):
        checked = True
        ok = check_expect(base + ".expect", lines, trace, row) and ok
    if ok and os.path.exists(base + ".py"):
        checked = True
        env = dict(os.environ, DRESSUP_RUNNER=runner, DRESSUP_ASSETS=assets,
                   PYTHONPATH=HERE + os.pathsep + os.environ.get("PYTHONPATH", ""))
        c = subprocess.run([sys.executable, base + ".py", trace, *([row] if row is not None else [])],
                           cwd=work, env=env)
        ok = c.returncode == 0
    if not ok and row is not None:
        print(f"{case}: FAILED", file=sys.stderr)
    if not checked:
        # Only the exit status and the trace's form were checked.
        b = os.path.basename(base)
        print(f"{case}: no {b}.expect or {b}.py: ran cleanly")
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runner")
    ap.add_argument("--work", help="folder for the traces")
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"))
    ap.add_argument("--expand", metavar="DIR", help="only write the rows' scripts there and list every case")
    ap.add_argument("script")
    a = ap.parse_args()

    script = os.path.abspath(a.script)
    base = os.path.splitext(script)[0]
    if a.expand:
        for case, path, _ in cases(script, os.path.abspath(a.expand)):
            print(f"{case} {path}")
        return 0
    if not a.runner or not a.work:
        ap.error("--runner and --work are needed to run a scenario")
    work_root = os.path.abspath(a.work)
    runner = os.path.abspath(a.runner)
    assets = os.path.abspath(a.assets)
    # A row's script lives beside its outputs' folder, not in it.
    expanded = os.path.join(work_root, ".rows")
    results = [run_case(runner, assets, base, case, path, row, work_root)
               for case, path, row in cases(script, expanded)]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
