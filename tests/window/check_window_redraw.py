#!/usr/bin/env python3
"""A still screen in a real window is not drawn again until something asks for it:
on the settled dress-up screen the frame times mark every frame "skip"; the window
unmapped and mapped again (exposed), then a click on the dresses' button, each draw
again, and the screen is still once more afterwards.

    check_window_redraw.py path/to/dressup [work folder]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402


def frames(game):
    with open(game.frames_path) as f:
        return [line.split() for line in f.read().splitlines() if line]


def drawn_after(game, start):
    """Frames after `start` that drew, and the last frame written."""
    lines = [l for l in frames(game) if int(l[0]) > start]
    return [int(l[0]) for l in lines if len(l) == 3], int(lines[-1][0]) if lines else start


def settle(game, what, seconds=1.0):
    """Waits until `seconds` of frames went by without a draw; returns the last frame."""
    end = time.monotonic() + 20
    last_draw = None
    while time.monotonic() < end:
        lines = frames(game)
        if lines:
            last = int(lines[-1][0])
            draws = [int(l[0]) for l in lines if len(l) == 3 and int(l[0]) > 0]
            last_draw = draws[-1] if draws else 0
            if last - last_draw >= int(seconds * 60):
                return last
        time.sleep(0.2)
    raise Failure(f"{what}: still drawing (last drawn frame {last_draw})")


def body(runner, display, work, report):
    with Game(runner, display, work, ["--size", "768x1024", "--start", "dressup"], name="redraw") as game:
        game.wait_for(r"^0 director run MakeUpLayer$")
        game.find_window()
        still = settle(game, "after the build")
        report.append(f"built and still by frame {still}")
        for label, act in (("exposed", lambda: (game.minimise(), time.sleep(0.5), game.restore())),
                           ("a click", lambda: game.click_design(230, 1024 - 894))):
            act()
            time.sleep(1.0)
            drawn, last = drawn_after(game, still)
            if not drawn:
                raise Failure(f"{label}: no frame drawn after it (frames {still}-{last})")
            still = settle(game, f"after {label}")
            report.append(f"{label}: drew {len(drawn)} frames, still again by frame {still}")


if __name__ == "__main__":
    sys.exit(run_checks("window redraw", body))
