#!/usr/bin/env python3
"""--record in a real X window (Xvfb, xdotool): a play-through with taps, a drag, the
back key, a minimise and a restore, ended by closing the window. The recorded script,
replayed by the headless runner, must end in exactly the dump the window wrote beside
it, with the same scene changes in the same frames.

    check_window_record.py path/to/dressup [work folder]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402

# Design points (bottom-left, 768x1024).
PLAY = (548, 379)
MODEL_2 = (410, 448)
HAIR = (530, 130)
CELL_1, CELL_2 = (715, 680), (715, 560)
DOWN_ARROW = (715, 215)
NOT_NOW = (290, 445)


def director_lines(lines):
    return [l for l in lines if l.split(" ")[1:2] == ["director"]]


def play(runner, display, work, record):
    with Game(runner, display, work, ["--size", "600x800", "--record", record], name="record") as game:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        game.click_until(PLAY, r" director replace Selection flipx 1$")
        time.sleep(1.5)
        game.click_until(MODEL_2, r" director replace MakeUpLayer flipx 2$")
        time.sleep(2.6)
        game.click_until(HAIR, r" audio effect-play buttondown\.wav")
        game.click_until(CELL_2, r" audio effect-play .*\.mp3")
        game.drag_design(DOWN_ARROW, CELL_1)
        game.wait_for(r" log OnTouchMove ")
        game.key("Escape")
        game.wait_for(r" texture load box2\.png$")
        time.sleep(0.3)
        game.click_design(*NOT_NOW)
        time.sleep(0.3)
        game.minimise()
        game.wait_for(r" app background$")
        time.sleep(0.3)
        game.restore()
        game.wait_for(r" app foreground$")
        time.sleep(0.3)
        game.click_until(CELL_2, r" audio effect-play .*\.mp3")
        time.sleep(0.2)
        game.close_window()
        status = game.wait_exit()
        if status != 0:
            raise Failure(f"closing the window: status {status}")
        return game.lines()


def replay(runner, work, record):
    with open(record) as f:
        script = f.read()
    out = os.path.join(work, "replay.dump.json")
    trace = os.path.join(work, "replay.trace")
    p = subprocess.run([runner, "--headless", "--script", "-", "--trace", trace], input=script + f"dump {out}\n",
                       text=True, capture_output=True, cwd=work, timeout=300)
    if p.returncode != 0:
        raise Failure(f"replay: status {p.returncode}: {p.stderr.strip()}")
    with open(out) as f, open(trace) as t:
        return f.read(), t.read().splitlines()


def checks(runner, display, work, report):
    record = os.path.join(work, "session.script")
    window_trace = play(runner, display, work, record)
    with open(record) as f:
        script = f.read()
    first = script.splitlines()[0]
    if first != "# args: --size 600x800 --start title":
        raise Failure(f"first line {first!r}")
    for word in ("down ", "move ", "up ", "keydown escape", "keyup escape", "background", "foreground", "frames "):
        if "\n" + word not in script:
            raise Failure(f"no '{word.strip()}' line in the recorded script")
    with open(record + ".dump.json") as f:
        recorded_dump = f.read()
    replayed_dump, replay_trace = replay(runner, work, record)
    if replayed_dump != recorded_dump:
        raise Failure("the replayed dump differs from the window's (kept in " + work + ")")
    if director_lines(replay_trace) != director_lines(window_trace):
        raise Failure(f"scene changes differ: window {director_lines(window_trace)}, "
                      f"replay {director_lines(replay_trace)}")
    events = sum(1 for l in script.splitlines() if l and not l.startswith(("#", "frames")))
    report.append(f"record/replay: {events} events in {len(script.splitlines())} lines; "
                  "the replay ends in the same dump")


if __name__ == "__main__":
    sys.exit(run_checks("record/replay", checks))
