#!/usr/bin/env python3
"""Usage errors: each bad invocation or script exits 2 with ONE line on standard
error naming the problem (and, for a script, its line number); a bad script runs
nothing, so the trace stays empty. A few good edge cases exit 0.

    check_usage.py path/to/dressup
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
# A cross build's runner runs under qemu-user.
EMULATOR = shlex.split(os.environ.get("DRESSUP_EMULATOR", ""))

# (runner arguments, script on stdin or None, exit status, stderr pattern)
CASES = [
    ([], "frames 1\n\ntapp 10 10\n", 2, r"^script:3: unknown command 'tapp'$"),
    ([], "# comment\nframes 1x\n", 2, r"^script:2: frames: .*'1x'"),
    ([], "frames -1\n", 2, r"^script:1: frames: .*'-1'"),
    ([], "frames 99999999999\n", 2, r"^script:1: frames: "),
    ([], "frames\n", 2, r"^script:1: expected 'frames N'"),
    ([], "frames 1 2\n", 2, r"^script:1: expected 'frames N'"),
    ([], "tap 10\n", 2, r"^script:1: expected 'tap X Y'"),
    ([], "down nan 5\n", 2, r"^script:1: down: bad X 'nan'"),
    ([], "move 5 inf\n", 2, r"^script:1: move: bad Y 'inf'"),
    ([], "up 1e999 5\n", 2, r"^script:1: up: bad X '1e999'"),
    ([], "cancel 0x10 5\n", 2, r"^script:1: cancel: bad X '0x10'"),
    ([], "tap 10px 5\n", 2, r"^script:1: tap: bad X '10px'"),
    ([], "key f1\n", 2, r"^script:1: key: unknown key 'f1'"),
    ([], "key\n", 2, r"^script:1: expected 'key NAME'"),
    ([], "background now\n", 2, r"^script:1: expected 'background'"),
    ([], "screenshot\n", 2, r"^script:1: expected 'screenshot FILE'"),
    ([], "screenshot -\n", 2, r"^script:1: screenshot: "),
    (["--size", "0x10"], "", 2, r"--size: .*'0x10'"),
    (["--size", "768"], "", 2, r"--size: .*'768'"),
    (["--size", "768x1024x2"], "", 2, r"--size: "),
    (["--origin", "1"], "", 2, r"--origin: "),
    (["--origin", "nan,0"], "", 2, r"--origin: "),
    (["--start", "nowhere"], "", 2, r"--start: .*'nowhere'"),
    (["--model", "2x"], "", 2, r"--model: .*'2x'"),
    (["--model", "4"], "", 2, r"^dressup: --model: expected 1, 2 or 3, got '4'$"),
    (["--model", "0"], "", 2, r"^dressup: --model: expected 1, 2 or 3, got '0'$"),
    (["--model", "-1"], "", 2, r"^dressup: --model: expected 1, 2 or 3, got '-1'$"),
    ([], "# args: --model 7\nframes 1\n", 2, r"^script:1: args: --model: expected 1, 2 or 3, got '7'$"),
    (["--host-lacks", "showAdd"], "", 2, r"--host-lacks: unknown host method 'showAdd'"),
    (["--host-lacks", "showAd,"], "", 2, r"--host-lacks: "),
    (["--bogus"], "", 2, r"unknown option '--bogus'"),
    # very long values: no stack overflow, and a short line quoting 40 characters
    ([], "tap " + "7" * 26000 + " 5\n", 2, r"^script:1: tap: bad X '7{40}'\.\.\.$"),
    (["--origin", "7" * 26000 + ",0"], "", 2, r"^dressup: --origin: .* got '7{40}'\.\.\.$"),
    (["--size"], None, 2, r"--size: missing value"),
    (["--size=768"], "", 2, r"--size: .*'768'"),
    (["--stats"], "", 2, r"^dressup: --stats is for window mode"),
    (["--record", "x.script"], "", 2, r"^dressup: --record is for window mode"),
    (["--headless=1"], "", 2, r"^dressup: --headless: takes no value$"),
    (["--assets", "/nonexistent-folder"], "", 2, r"^dressup: --assets: no such folder '/nonexistent-folder'$"),
    (["--assets", "/nonexistent\nfolder"], "", 2, r"^dressup: --assets: no such folder '/nonexistent\?folder'$"),
    (["--assets", "/nonexistent\x7ffolder"], "", 2, r"^dressup: --assets: no such folder '/nonexistent\?folder'$"),
    ([f"--assets={os.path.abspath(__file__)}"], "", 2, r"^dressup: --assets: '.*check_usage\.py' is not a folder$"),
    # the script's own first line: only the device and start options
    ([], "# args: --trace /tmp/x\nframes 1\n", 2, r"^script:1: args: --trace cannot be set by a script$"),
    ([], "# args: --size 0x1\nframes 1\n", 2, r"^script:1: args: --size: .*'0x1'"),
    ([], "# args: --size\n", 2, r"^script:1: args: --size: missing value$"),
    (["--decode-workers", "65"], "", 2, r"--decode-workers: .*'65'"),
    (["--decode-workers", "-1"], "", 2, r"--decode-workers: .*'-1'"),
    (["--frame-times", ""], "", 2, r"--frame-times: empty file name"),
    (["--frame-times", "/nonexistent/dir/times"], "frames 1\n", 2, r"--frame-times: cannot write '/nonexistent/dir/times'"),
    # good edge cases
    ([], "# nothing but comments\n\n   \n", 0, r"^$"),
    ([], "frames 0\nframes 2 # two frames\nstate\n", 0, r"^$"),
    (["--host-lacks", "loadAdmob,showAd,hideAd,showMoreApps"], "frames 1\n", 0, r"^$"),
    (["--size=1080x1920", "--start=dressup", "--model=2"], "frames 1\n", 0, r"^$"),
    ([], "keydown escape\nframes 1\nkeyup escape\n", 0, r"^$"),
    (["--decode-workers", "0", "--realtime"], "frames 2\n", 0, r"^$"),
    # the log on the terminal only when asked for, as the engine writes it
    (["--verbose"], "frames 1\ntap 100 100\n", 0, r"(?m)^onTouchBegan x = 100\.000000, y = 924\.000000$"),
    ([], "frames 1\ntap 100 100\n", 0, r"^$"),
]


def run(args, script, cwd):
    cmd = [*EMULATOR, sys.argv[1], "--headless", "--assets", ASSETS, *args]
    if script is not None:
        cmd += ["--script", "-"]
    return subprocess.run(cmd, input=script or "", capture_output=True, text=True, cwd=cwd, timeout=300), cmd


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as cwd:
        for args, script, status, pattern in CASES:
            p, cmd = run(args, script, cwd)
            err = p.stderr.rstrip("\n")
            problems = []
            if p.returncode != status:
                problems.append(f"exit {p.returncode}, wanted {status}")
            if status == 2 and "\n" in err:
                problems.append("more than one line on stderr")
            if not re.search(pattern, err):
                problems.append(f"stderr {err!r} does not match {pattern!r}")
            if status == 2 and p.stdout:
                problems.append(f"a bad run wrote a trace: {p.stdout[:200]!r}")
            if problems:
                failures += 1
                print(f"FAIL {' '.join(cmd[1:])} script={script!r}: {'; '.join(problems)}", file=sys.stderr)

        # The environment's setting is held to its option's rules.
        env_cases = [("abc", 2), ("-1", 2), ("8x", 2), ("65", 2), ("", 0), ("8", 0), ("0", 0)]
        for value, status in env_cases:
            p = subprocess.run([*EMULATOR, sys.argv[1], "--headless", "--assets", ASSETS, "--script", "-"],
                               input="frames 1\n", capture_output=True, text=True, cwd=cwd,
                               env=dict(os.environ, DRESSUP_DECODE_WORKERS=value))
            wanted = (rf"^dressup: DRESSUP_DECODE_WORKERS: expected a number of threads from 0 to 64, "
                      rf"got '{re.escape(value)}'$") if status else r"^$"
            if p.returncode != status or not re.search(wanted, p.stderr.rstrip("\n")):
                failures += 1
                print(f"FAIL DRESSUP_DECODE_WORKERS={value!r}: exit {p.returncode}, stderr {p.stderr!r}", file=sys.stderr)
        # The option given wins over the environment.
        p = subprocess.run([*EMULATOR, sys.argv[1], "--headless", "--assets", ASSETS, "--decode-workers", "2",
                            "--script", "-"], input="frames 1\n", capture_output=True, text=True, cwd=cwd,
                           env=dict(os.environ, DRESSUP_DECODE_WORKERS="abc"))
        if p.returncode != 0:
            failures += 1
            print(f"FAIL --decode-workers 2 with DRESSUP_DECODE_WORKERS=abc: exit {p.returncode}", file=sys.stderr)

        # --help and --version answer on standard output, exit 0, whatever else is given.
        answers = [(["--help"], r"^usage: dressup \[OPTION\.\.\.\] .*\n(.*\n)*  --version {2,}.*\n"),
                   (["-h", "--stats"], r"^usage: dressup "), (["--version"], r"^dressup \d+(\.\d+)*\n$"),
                   (["--realtime", "--version"], r"^dressup \d+(\.\d+)*\n$")]
        for args, wanted in answers:
            p = subprocess.run([*EMULATOR, sys.argv[1], *args], capture_output=True, text=True, cwd=cwd, timeout=60)
            if p.returncode != 0 or p.stderr or not re.search(wanted, p.stdout):
                failures += 1
                print(f"FAIL {' '.join(args)}: exit {p.returncode}, stdout {p.stdout[:200]!r}, stderr {p.stderr!r}",
                      file=sys.stderr)

        # A script file that cannot be read.
        p = subprocess.run([*EMULATOR, sys.argv[1], "--headless", "--script", os.path.join(cwd, "missing.script")],
                           capture_output=True, text=True, cwd=cwd)
        if p.returncode != 2 or not re.fullmatch(r"script:0: cannot read '.*missing\.script': No such file or directory\n",
                                                 p.stderr):
            failures += 1
            print(f"FAIL unreadable script: exit {p.returncode}, stderr {p.stderr!r}", file=sys.stderr)

    total = len(CASES) + len(env_cases) + len(answers) + 2
    print(f"{total - failures} of {total} usage cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
