#!/usr/bin/env python3
"""A quiet terminal: in a window the engine's log goes to the user's state folder
($XDG_STATE_HOME/dressup/dressup.log), warnings still to the terminal; --verbose puts
the whole log back on the terminal.

    check_window_log.py path/to/dressup [work folder]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402

PLAY = (548, 379)
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MISSING = "play.png"  # a title picture: its absence is a warning
CHATTER = ("appNativeEntry", "advertising banner call", "onTouchBegan")


def session(runner, display, work, name, args):
    """A short window session: the title, a click, closed by the window's close button.
    Returns (terminal text, log file text or None)."""
    state = os.path.join(work, name + "-state")
    os.environ["XDG_STATE_HOME"] = state
    with Game(runner, display, work, ["--size", "600x800"] + args, name=name) as game:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        time.sleep(0.3)
        game.click_design(*PLAY)
        game.wait_for(r" log onTouchBegan ")
        game.close_window()
        if game.wait_exit() != 0:
            raise Failure(f"{name}: exit status {game.proc.returncode}")
        game.err.flush()
        with open(game.err.name) as f:
            terminal = f.read()
    log = os.path.join(state, "dressup", "dressup.log")
    if not os.path.exists(log):
        return terminal, None
    with open(log) as f:
        return terminal, f.read()


def body(runner, display, work, report):
    # Assets with one title picture taken away: its log line is a warning.
    assets = os.path.join(work, "assets")
    os.makedirs(assets, exist_ok=True)
    for entry in os.listdir(ASSETS):
        link = os.path.join(assets, entry)
        if entry != MISSING and not os.path.lexists(link):
            os.symlink(os.path.abspath(os.path.join(ASSETS, entry)), link)

    terminal, log = session(runner, display, work, "quiet", ["--assets", assets])
    if log is None:
        raise Failure("no log file in $XDG_STATE_HOME/dressup/")
    for line in CHATTER:
        if line in terminal:
            raise Failure(f"the terminal shows '{line}':\n{terminal}")
        if line not in log:
            raise Failure(f"the log file lacks '{line}':\n{log}")
    warning = f"missing picture: {MISSING}"
    if warning not in terminal or warning not in log:
        raise Failure(f"the warning '{warning}' is not on the terminal and in the log file:\n{terminal}")
    report.append(f"quiet: terminal {len(terminal.splitlines())} lines (the warning), log file {len(log.splitlines())} lines")

    terminal, log = session(runner, display, work, "verbose", ["--assets", assets, "--verbose"])
    missing = [line for line in CHATTER + (warning,) if line not in terminal]
    if missing:
        raise Failure(f"--verbose: the terminal lacks {missing}:\n{terminal}")
    if log is not None:
        raise Failure("--verbose: a log file was written too")
    report.append(f"verbose: terminal {len(terminal.splitlines())} lines, no log file")


if __name__ == "__main__":
    sys.exit(run_checks("log", body))
