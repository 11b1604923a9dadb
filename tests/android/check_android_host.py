#!/usr/bin/env python3
"""The Android shell run for real where there is no phone (dressup_android_host: SDL's
offscreen video, its dummy sound, the stand-in activity and log), driven by the events
a phone delivers: fingers, the back key, the app's lifecycle. Checks the trace and the log.

    check_android_host.py path/to/dressup_android_host assets work
"""
import os
import re
import subprocess
import sys

HOST, ASSETS, WORK = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]


def at(x, y):
    """A design point (top left, 768x1024) as a finger's place across the display."""
    return f"{x / 768:.4f} {y / 1024:.4f}"


def tap(turn, point):
    return [f"{turn} finger down {point}", f"{turn + 2} finger up {point}"]


PLAY, MODEL_2, EXIT = at(548.6, 644.7), at(420, 594), at(477, 579)

# A whole visit: Play, a model, the back key opens the exit box, away and back, Exit to
# a new title, the back key and Exit there: the game ends itself.
VISIT = (tap(30, PLAY) + tap(110, MODEL_2) + ["250 back", "270 background", "300 foreground"]
         + tap(320, EXIT) + ["400 back"] + tap(420, EXIT))
VISIT_TRACE = [
    r"^0 director run HelloWorld$",
    r"^\d+ director replace Selection flipx 1$",
    r"^\d+ director replace MakeUpLayer flipx 2$",
    r"^\d+ texture load exit_button\.png$",
    r"^(\d+) app background$",
    r"^\d+ director pause$",
    r"^(\d+) app foreground$",
    r"^\d+ director resume$",
    r"^\d+ director replace HelloWorld fade 0\.5$",
    r"^\d+ director end$",
]
VISIT_LOG = [
    r"^D/main: appNativeEntry: creating the application$",
    r"^I/AppActivity: AppActivity\.showAd$",
    r"^D/engine: onTouchBegan x = \d+\.\d+, y = \d+\.\d+$",
    r"^I/dressup: to the background$",
    r"^I/dressup: to the foreground$",
]

# name, display, events, exit status, trace in order, log lines, trace lines that must not be
RUNS = [
    ("visit_768", "768x1024", VISIT, 0, VISIT_TRACE, VISIT_LOG + [r"^I/dressup: display 768x1024$"], []),
    ("visit_1080", "1080x1920", VISIT, 0, VISIT_TRACE, VISIT_LOG + [r"^I/dressup: display 1080x1920$"], []),
    # The system ends the app: no exit box, no end of its own; low memory is said and survived.
    ("terminate", "768x1024", ["20 lowmemory", "40 terminate"], 0, [r"^0 director run HelloWorld$"],
     [r"^W/dressup: the system is low on memory$"], [r"director end", r"app background"]),
    ("quit", "768x1024", ["5 background", "10 quit"], 0, [r"^0 director run HelloWorld$", r"^\d+ app background$"],
     [r"^I/dressup: to the background$"], [r"app foreground"]),
    # The back key is the game's, not the system's: the exit box opens and the app plays on.
    ("back_stays", "768x1024", ["10 back", "40 quit"], 0,
     [r"^\d+ texture load exit_button\.png$"], [], [r"director end"]),
]

BAD_EVENTS = [
    ("10 finger down 1.5 0.5", "not an event"),
    ("ten back", "not an event"),
    ("10 shake", "not an event"),
    ("10 back now", "not an event"),
    ("-5 back", "not an event"),
    ("10 finger down -0.01 0.5", "not an event"),
    ("10 finger move 0.5 1.01", "not an event"),
    ("10 finger down 0.5 -0.01", "not an event"),
    ("10 finger down 1.01 0.5", "not an event"),
    ("10 finger up 0.5", "not an event"),
    ("10 finger press 0.5 0.5", "not an event"),
    ("10 background now", "not an event"),
    ("10 quit 1", "not an event"),
    ("10 lowmemory x", "not an event"),
    ("10", "not an event"),
]



class Failure(Exception):
    pass


def run(name, display, events):
    folder = os.path.join(WORK, name)
    os.makedirs(folder, exist_ok=True)
    events_path = os.path.join(folder, "events.txt")
    trace_path = os.path.join(folder, "trace.txt")
    with open(events_path, "w") as f:
        f.write("# " + name + "\n" + "\n".join(events) + "\n")
    if os.path.exists(trace_path):
        os.remove(trace_path)  # a run refused before its trace must not show an earlier one's
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", DRESSUP_DISPLAY=display)
    proc = subprocess.run([HOST, "--assets", ASSETS, "--events", events_path, "--trace", trace_path],
                          env=env, capture_output=True, text=True, timeout=120)
    trace = open(trace_path).read().splitlines() if os.path.exists(trace_path) else []
    return proc, trace


def in_order(lines, patterns, what):
    found, i = [], 0
    for pattern in patterns:
        while i < len(lines) and not re.search(pattern, lines[i]):
            i += 1
        if i == len(lines):
            raise Failure(f"{what}: no '{pattern}' after {found[-1] if found else 'the start'}")
        found.append(lines[i])
        i += 1
    return found


def check_run(name, display, events, status, trace_order, log_lines, absent):
    proc, trace = run(name, display, events)
    log = proc.stderr.splitlines()
    if proc.returncode != status:
        raise Failure(f"{name}: exit status {proc.returncode}, not {status}:\n{proc.stderr}")
    found = in_order(trace, trace_order, f"{name} trace")
    for pattern in log_lines:
        if not any(re.search(pattern, line) for line in log):
            raise Failure(f"{name}: the log has no '{pattern}':\n{proc.stderr}")
    for pattern in absent:
        if any(re.search(pattern, line) for line in trace):
            raise Failure(f"{name}: the trace has '{pattern}'")
    # Every line of the log in logcat's form, nothing else on the terminal.
    stray = [line for line in log if not re.match(r"^[VDIWEF]/[\w.]+: ", line)]
    if stray:
        raise Failure(f"{name}: lines not in the log's form: {stray[:5]}")
    errors = [line for line in log if line.startswith(("E/", "F/"))]
    if errors:
        raise Failure(f"{name}: errors in the log: {errors}")
    if trace_order is VISIT_TRACE:
        # Away, no frame runs: the game comes back on the frame it left.
        away = int(found[4].split()[0]), int(found[6].split()[0])
        if away[0] != away[1]:
            raise Failure(f"{name}: frames ran in the background ({away[0]} to {away[1]})")
        # Back in front, it plays on: later frames trace again.
        if int(trace[-1].split()[0]) <= away[1]:
            raise Failure(f"{name}: nothing after the foreground")


def check_bad_events():
    for i, (line, message) in enumerate(BAD_EVENTS):
        # A quit after it: a line taken by mistake ends the run soon instead of at the timeout.
        proc, trace = run(f"bad_{i}", "768x1024", [line, "50 quit"])
        if proc.returncode != 2 or message not in proc.stderr or trace:
            raise Failure(f"'{line}': status {proc.returncode}, trace {len(trace)} lines, said:\n{proc.stderr}")


def check_edges_and_repeats():
    """The display's corners are fingers too; a second background (or foreground) in a row
    is the same state and said once; a display size that cannot be read falls back, said."""
    events = (["5 finger down 0 0", "6 finger up 0 0", "8 finger down 1 1", "9 finger up 1 1",
               "20 background", "22 background", "30 foreground", "32 foreground", "40 quit"])
    proc, trace = run("edges", "0x1024", events)
    log = proc.stderr.splitlines()
    if proc.returncode != 0:
        raise Failure(f"edges: exit status {proc.returncode}:\n{proc.stderr}")
    for pattern, count in [(r"^W/dressup: no display size \(.*\): 768x1024$", 1), (r"^I/dressup: display 768x1024$", 1),
                           (r"^I/dressup: to the background$", 1), (r"^I/dressup: to the foreground$", 1),
                           (r"^D/engine: onTouchBegan x = ", 2)]:
        seen = sum(1 for line in log if re.search(pattern, line))
        if seen != count:
            raise Failure(f"edges: '{pattern}' {seen} times in the log, not {count}:\n{proc.stderr}")
    for pattern, count in [(r"^\d+ app background$", 1), (r"^\d+ app foreground$", 1)]:
        seen = sum(1 for line in trace if re.search(pattern, line))
        if seen != count:
            raise Failure(f"edges: '{pattern}' {seen} times in the trace, not {count}")
    # The corners, in design points (y up), on the frames of the turns they came before.
    for pattern in [r"^5 log onTouchBegan x = 0\.000000, y = 1024\.000000$",
                    r"^8 log onTouchBegan x = 768\.000000, y = 0\.000000$"]:
        if not any(re.search(pattern, line) for line in trace):
            raise Failure(f"edges: no '{pattern}' in the trace: {[l for l in trace if 'onTouch' in l]}")


def check_usage():
    """Bad arguments: status 2, the problem and the usage on standard error."""
    missing = os.path.join(WORK, "no-such-events.txt")
    cases = [
        ([], "--assets is needed"),
        (["--assets"], "--assets needs a value"),
        (["--assets", ASSETS, "--speed", "2"], "unknown option --speed"),
        (["--assets", ASSETS, "--events", missing], f"{missing}: No such file or directory"),
        (["--assets", os.path.join(WORK, "no-such-assets")], os.path.join(WORK, "no-such-assets") + ": No such file or directory"),
    ]
    for args, message in cases:
        proc = subprocess.run([HOST, *args], capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
        lines = proc.stderr.splitlines()
        if (proc.returncode != 2 or len(lines) != 2 or lines[0] != f"dressup_android_host: {message}"
                or not lines[1].startswith("usage: dressup_android_host --assets DIR")):
            raise Failure(f"{args}: status {proc.returncode}, said:\n{proc.stderr}")


def main():
    failures = 0
    checks = [(r[0], lambda r=r: check_run(*r)) for r in RUNS] + [("bad_events", check_bad_events),
                                                              ("edges", check_edges_and_repeats), ("usage", check_usage)]
    for name, check in checks:
        try:
            check()
            print(f"ok {name}")
        except (Failure, subprocess.TimeoutExpired) as e:
            failures += 1
            print(f"FAIL {name}: {e}")
    print(f"{len(checks) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
