#!/usr/bin/env python3
"""Full screen in a real X window, under a window manager (openbox) as on a desktop:
F11 and Alt+Enter toggle it, the portrait picture keeps its shape (bars at the
sides) and a click still lands on what is drawn under it; the keys never reach the
game (on the title a key release would open the exit box). --fullscreen starts so.
The window carries the game's icon.

    check_window_fullscreen.py path/to/dressup [work folder]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402

SCREEN = (1280, 1400)
PLAY = (548, 379)


def wait_size(game, size, what):
    end = time.monotonic() + 10
    while game.window_size() != size:
        if time.monotonic() > end:
            raise Failure(f"{what}: the window is {game.window_size()}, not {size}")
        time.sleep(0.05)


def wait_for_wm(display):
    """openbox announces itself on the root window once it manages windows."""
    env = dict(os.environ, DISPLAY=display)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                             text=True).stdout
        if "window id" in out:
            return
        time.sleep(0.05)
    raise Failure("openbox did not start")


def toggles(runner, display, work, report):
    with Game(runner, display, work, ["--size", "600x800"], name="toggle") as game:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        wait_size(game, (600, 800), "at start")
        icon = subprocess.run(["xprop", "-id", game.window, "_NET_WM_ICON"], env=game.env, capture_output=True,
                              text=True).stdout
        if "Icon (128 x 128)" not in icon:
            raise Failure(f"the window has no 128x128 icon: {icon[:120]!r}")
        for key, size in (("F11", SCREEN), ("F11", (600, 800)), ("alt+Return", SCREEN)):
            game.key(key)
            wait_size(game, size, key)
            time.sleep(0.5)  # the window manager settles its state after the new size
        time.sleep(0.3)
        game.click_until(PLAY, r" director replace Selection flipx 1$")
        if any(" texture load box" in l for l in game.lines()):
            raise Failure("a full-screen key reached the game: the exit box opened")
        game.close_window()
        if game.wait_exit() != 0:
            raise Failure("closing the window: non-zero status")
        report.append("icon 128x128; F11, F11, Alt+Enter: full screen, windowed, full screen; play clicked in full screen; "
                      "no exit box")


def starts_full(runner, display, work, report):
    with Game(runner, display, work, ["--size", "600x800", "--fullscreen"], name="start") as game:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        wait_size(game, SCREEN, "--fullscreen")
        time.sleep(0.5)
        game.key("alt+Return")
        wait_size(game, (600, 800), "Alt+Enter from --fullscreen")
        game.close_window()
        game.wait_exit()
        report.append("--fullscreen starts full screen; Alt+Enter leaves it")


def checks(runner, display, work, report):
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for_wm(display)
        toggles(runner, display, work, report)
        starts_full(runner, display, work, report)
    finally:
        wm.terminate()
        wm.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(run_checks("full screen", checks, screen=f"{SCREEN[0]}x{SCREEN[1]}x24"))
