#!/usr/bin/env python3
"""The grown-up gate before the store, in a real X window (Xvfb).

The store button on the title asks its written sum in a message box; Escape and a
wrong answer return to the game with nothing opened, the right answer opens the store
address (through a stand-in xdg-open on PATH that only writes down what it was given).
The check reads the sum from the game's log file, as a grown-up reads it off the box.

    check_window_gate.py path/to/dressup [work folder]
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, image_size, rgb_pixels, run_checks  # noqa: E402

STORE = (700, 70)  # the title's store button, design point
SMALL = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
         "sixteen seventeen eighteen nineteen").split()
TENS = {"twenty": 20, "thirty": 30, "forty": 40, "fifty": 50, "sixty": 60, "seventy": 70, "eighty": 80, "ninety": 90}
BUTTON = (105, 102, 99)  # SDL's X11 message box: a button's face


def in_numbers(w):
    parts = w.split("-")
    return (SMALL.index(parts[0]) if parts[0] in SMALL else TENS[parts[0]]) + (SMALL.index(parts[1]) if len(parts) > 1 else 0)


def asked(game):
    """(answer, choices left to right) of the last question the game put."""
    with open(os.path.join(game.state, "dressup", "dressup.log")) as f:
        found = re.findall(r'the store waits for a grown-up: "What is ([a-z-]+) plus ([a-z-]+)\?" \(([0-9 ]+)\)',
                           f.read())
    if not found:
        raise Failure("no log line with the gate's question")
    a, b, choices = found[-1]
    return in_numbers(a) + in_numbers(b), [int(c) for c in choices.split()]


def gate_box(game):
    """The message box's window id, or None. (xdotool's search passes it over: the box
    has a name but no class.)"""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=game.env, capture_output=True, text=True,
                          timeout=20).stdout
    m = re.search(r'^\s*(0x[0-9a-f]+) "For a grown-up"', tree, re.M)
    return str(int(m.group(1), 16)) if m else None


def open_gate(game):
    game.click_until(STORE, r" host showMoreApps ")
    end = time.monotonic() + 20
    while time.monotonic() < end:
        box = gate_box(game)
        if box:
            return box
        time.sleep(0.05)
    raise Failure("no message box named 'For a grown-up' after the store button")


def buttons(game, box, work):
    """The box's buttons, left to right, as centre points in the box (found by their face colour)."""
    path = os.path.join(work, "gate.png")
    time.sleep(0.3)  # drawn once mapped
    subprocess.run(["import", "-window", box, path], env=game.env, check=True, timeout=30, capture_output=True)
    w, h = image_size(path)
    px = rgb_pixels(path)
    best = []
    for y in range(h - 1, -1, -1):
        runs, start = [], None
        for x in range(w + 1):
            on = x < w and tuple(px[(y * w + x) * 3:(y * w + x) * 3 + 3]) == BUTTON
            if on and start is None:
                start = x
            elif not on and start is not None:
                if x - start > 20:
                    runs.append(((start + x - 1) // 2, y))
                start = None
        if len(runs) == 5:
            return runs
        best = runs or best
    raise Failure(f"cannot find the gate's five buttons in {path} (best row: {best})")




def body(runner, display, work, report):
    fake = os.path.join(work, "bin")
    os.makedirs(fake, exist_ok=True)
    opened = os.path.join(work, "opened.txt")
    with open(os.path.join(fake, "xdg-open"), "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{opened}"\n')
    os.chmod(os.path.join(fake, "xdg-open"), 0o755)
    if os.path.exists(opened):
        os.remove(opened)
    os.environ["PATH"] = fake + os.pathsep + os.environ["PATH"]
    state = os.environ["XDG_STATE_HOME"] = os.path.join(work, "state")
    with Game(runner, display, work, ["--size", "600x800"], name="gate") as game:
        game.state = state
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        time.sleep(0.5)

        # Escape is Cancel.
        box = open_gate(game)
        game.xdotool("key", "--window", box, "Escape")
        wait_gone(game, box)
        report.append("Escape: the box closed")

        # A wrong answer closes the box with nothing opened; the right one opens the store.
        for right in (False, True):
            box = open_gate(game)
            points = buttons(game, box, work)
            answer, choices = asked(game)
            pick = choices.index(answer) if right else (choices.index(answer) + 1) % 4
            game.xdotool("mousemove", "--window", box, *points[pick], "click", "1")
            wait_gone(game, box)
            end = time.monotonic() + (5 if right else 1)
            while not read(opened) and time.monotonic() < end:
                time.sleep(0.05)
            got = read(opened)
            report.append(f"{'right' if right else 'wrong'} answer {choices[pick]}: {got or 'nothing opened'}")
            if bool(got) != right:
                raise Failure(f"answer {choices[pick]} to a sum of {answer}: opened {got}")
        if not re.match(r"^https?://", read(opened)[0]):
            raise Failure(f"the store address is not a web address: {read(opened)[0]}")
        if len(read(opened)) != 1:
            raise Failure(f"the store opened {len(read(opened))} times")
        if game.proc.poll() is not None:
            raise Failure("the game ended during the gate")


def wait_gone(game, box, timeout=10.0):
    end = time.monotonic() + timeout
    while gate_box(game) == box:
        if time.monotonic() > end:
            raise Failure("the gate's box did not close")
        time.sleep(0.05)


def read(path):
    try:
        with open(path) as f:
            return [line for line in f.read().split("\n") if line]
    except FileNotFoundError:
        return []


if __name__ == "__main__":
    sys.exit(run_checks("gate", body))
