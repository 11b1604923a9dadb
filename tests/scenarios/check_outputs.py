#!/usr/bin/env python3
"""Outputs that cannot be written, and outputs that would destroy an input.

1. Every output (trace, screenshot, dump, frame times, the window's record) against a
   full disk: /dev/full, and a 64 KB tmpfs mounted here when the system allows it. The
   run ends with status 1 and one line naming the file and the system's reason; what
   was written ends with a whole line.
2. An output naming the script, or two outputs naming one file: status 2, one line,
   and nothing written (the script keeps its bytes).

    check_outputs.py path/to/dressup
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
EMULATOR = shlex.split(os.environ.get("DRESSUP_EMULATOR", ""))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
BIN = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
NOSPACE = "No space left on device"
PLAY = "frames 30\ntap 384 700\nframes 200\n"  # the title, then the selection: a few hundred lines


def runner(args, script=None, cwd=None, stdout=subprocess.PIPE):
    cmd = [*EMULATOR, BIN, "--assets", ASSETS, *args]
    if script is not None:
        cmd = [*cmd[:len(EMULATOR) + 1], "--headless", *cmd[len(EMULATOR) + 1:], "--script", "-"]
    return subprocess.run(cmd, input=script, stdout=stdout, stderr=subprocess.PIPE, text=True, cwd=cwd, env=ENV,
                          timeout=300)


def window(args, cwd, seconds=1.0, before_quit=None):
    """Window mode on the dummy driver (named, so allowed); quits on SIGINT."""
    p = subprocess.Popen([*EMULATOR, BIN, "--assets", ASSETS, *args], cwd=cwd, env=ENV,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        p.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        try:
            if before_quit:
                before_quit()
        finally:
            p.send_signal(signal.SIGINT)
    try:
        out, err = p.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        err += "\n(did not quit on SIGINT)"
    return p.returncode, err


def last_line(err, pattern):
    """The window logs to its terminal: the last line is the verdict."""
    lines = err.rstrip("\n").splitlines()
    return bool(lines) and re.search(pattern, lines[-1]) is not None


def one_line(err, pattern):
    err = err.rstrip("\n")
    return "\n" not in err and re.search(pattern, err) is not None


def whole_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    return data == b"" or data.endswith(b"\n")


def try_tmpfs(path):
    os.makedirs(path, exist_ok=True)
    p = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", path], capture_output=True, text=True)
    return p.returncode == 0, p.stderr.strip()


def main():
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)
        print(("ok   " if ok else "FAIL ") + what)

    with tempfile.TemporaryDirectory() as cwd:
        # 1. /dev/full: (arguments, script, the line wanted)
        full = [
            (["--trace", "/dev/full"], PLAY, rf"^--trace: cannot write '/dev/full': {NOSPACE}$"),
            (["--trace", "/dev/null"], "frames 1\nscreenshot /dev/full\nframes 1\n",
             rf"^script:2: cannot write screenshot '/dev/full': {NOSPACE}$"),
            (["--trace", "/dev/null"], "frames 1\ndump /dev/full\n", rf"^script:2: cannot write dump '/dev/full': {NOSPACE}$"),
            (["--trace", "/dev/null", "--frame-times", "/dev/full"], PLAY,
             rf"^--frame-times: cannot write '/dev/full': {NOSPACE}$"),
        ]
        for args, script, pattern in full:
            p = runner(args, script, cwd)
            check(p.returncode == 1 and one_line(p.stderr, pattern),
                  f"{' '.join(args)} / {script.splitlines()[-1]!r}: exit {p.returncode}, {p.stderr.strip()!r}")
        with open("/dev/full", "w") as devfull:
            p = runner([], PLAY, cwd, stdout=devfull)
        check(p.returncode == 1 and one_line(p.stderr, rf"^--trace: cannot write standard output: {NOSPACE}$"),
              f"the trace on a full standard output: exit {p.returncode}, {p.stderr.strip()!r}")
        # The window is told before play: it exits at once instead of playing unrecorded.
        start = time.monotonic()
        status, err = window(["--record", "/dev/full"], cwd, seconds=30)
        check(status == 1 and last_line(err, rf"^dressup: --record: cannot write '/dev/full': {NOSPACE}$")
              and time.monotonic() - start < 30, f"--record /dev/full: exit {status}, {err.strip()!r}")

        # 1b. A small disk that fills during the run.
        disk = os.path.join(cwd, "disk")
        mounted, why = try_tmpfs(disk)
        if not mounted:
            print(f"skip the 64 KB tmpfs cases: cannot mount one here ({why or 'not allowed'})")
        else:
            try:
                trace = os.path.join(disk, "trace.txt")
                p = runner(["--trace", trace], PLAY + "dump -\nframes 1\n" * 60, cwd)
                check(p.returncode == 1 and one_line(p.stderr, rf"^--trace: cannot write '{re.escape(trace)}': {NOSPACE}$")
                      and whole_lines(trace), f"trace on a full tmpfs: exit {p.returncode}, {p.stderr.strip()!r}")
                os.remove(trace)
                times = os.path.join(disk, "times.txt")
                p = runner(["--trace", "/dev/null", "--frame-times", times], "frames 20000\n", cwd)
                check(p.returncode == 1 and one_line(p.stderr, rf"^--frame-times: cannot write '{re.escape(times)}': {NOSPACE}$")
                      and whole_lines(times), f"frame times on a full tmpfs: exit {p.returncode}, {p.stderr.strip()!r}")
                os.remove(times)
                # The record while the disk fills up: reported, and what was kept replays.
                record = os.path.join(disk, "session.script")

                def fill():
                    try:
                        with open(os.path.join(disk, "filler"), "wb") as f:
                            while True:
                                f.write(b"\0" * 4096)
                                f.flush()
                    except OSError:
                        pass
                status, err = window(["--record", record], cwd, seconds=1.5, before_quit=fill)
                check(status == 1 and last_line(err, rf"^dressup: --record: cannot write '{re.escape(record)}(\.dump\.json)?': {NOSPACE}$"),
                      f"--record on a disk that fills: exit {status}, {err.strip()!r}")
                with open(record) as f:
                    kept = f.read()
                p = runner(["--trace", "/dev/null"], kept, cwd)
                check(whole_lines(record) and p.returncode == 0, f"the record kept replays: exit {p.returncode}")
            finally:
                subprocess.run(["umount", disk], check=False)

        # 2. Outputs that name an input or each other.
        script = os.path.join(cwd, "play.script")
        with open(script, "w") as f:
            f.write(PLAY)
        os.link(script, os.path.join(cwd, "hard.script"))
        out = os.path.join(cwd, "out.txt")
        collisions = [
            (["--trace", script], r"^dressup: --trace: '.*play\.script' is the script being run"),
            (["--frame-times", "hard.script"], r"^dressup: --frame-times: 'hard\.script' is the script being run"),
            (["--trace", "./sub/../play.script"], r"^dressup: --trace: .* is the script being run"),
            (["--trace", out, "--frame-times", "out.txt"],
             r"^dressup: --frame-times: 'out\.txt' is also the file of --trace; each output needs a file of its own$"),
        ]
        os.makedirs(os.path.join(cwd, "sub"))
        for args, pattern in collisions:
            p = subprocess.run([*EMULATOR, BIN, "--headless", "--assets", ASSETS, "--script", script, *args],
                               capture_output=True, text=True, cwd=cwd, env=ENV, timeout=120)
            with open(script) as f:
                intact = f.read() == PLAY
            check(p.returncode == 2 and one_line(p.stderr, pattern) and intact and not os.path.exists(out),
                  f"{' '.join(args)}: exit {p.returncode}, {p.stderr.strip()!r}, script intact {intact}")
        selfie = os.path.join(cwd, "selfie.script")
        for cmd, pattern in [(f"screenshot {selfie}", r"^dressup: script:2: screenshot: '.*' is the script being run"),
                             (f"dump {out}", r"^dressup: script:2: dump: '.*out\.txt' is also the file of --trace")]:
            with open(selfie, "w") as f:
                f.write(f"frames 1\n{cmd}\n")
            p = subprocess.run([*EMULATOR, BIN, "--headless", "--assets", ASSETS, "--script", selfie, "--trace", out],
                               capture_output=True, text=True, cwd=cwd, env=ENV, timeout=120)
            with open(selfie) as f:
                intact = f.read() == f"frames 1\n{cmd}\n"
            check(p.returncode == 2 and one_line(p.stderr, pattern) and intact and not os.path.exists(out),
                  f"{cmd}: exit {p.returncode}, {p.stderr.strip()!r}")
        # the script reading stdin with the script's file written is fine; so is /dev/null twice
        p = runner(["--trace", "/dev/null", "--frame-times", "/dev/null"], "frames 1\nscreenshot a.png\nscreenshot a.png\n", cwd)
        check(p.returncode == 0, f"/dev/null twice and one screenshot written twice: exit {p.returncode} {p.stderr!r}")
        status, err = window(["--record", "rec.script", "--trace", "rec.script.dump.json"], cwd, seconds=30)
        check(status == 2 and last_line(err, r"^dressup: --record's dump: 'rec\.script\.dump\.json' is also the file of --trace"),
              f"--record beside its own dump: exit {status}, {err.strip()!r}")

    print(f"{len(failures)} failure(s)" if failures else "all output checks pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
