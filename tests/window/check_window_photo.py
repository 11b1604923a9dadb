#!/usr/bin/env python3
"""The outfit photo in a real X window (Xvfb, xdotool), in a home folder of its own:
F12 on the dressing stage saves nothing, nor S without Ctrl; on the showcase Ctrl+S and F12 each save a
1536x2048 PNG into the pictures folder under "Princess Wardrobe/", named
outfit-YYYYMMDD-HHMMSS.png, with one line saying where. Run with the pictures
folder set in user-dirs.dirs, without (then ~/Pictures), and with a file where the
folder would go (each key then says why nothing was saved).

    check_window_photo.py path/to/dressup [work folder]
"""
import glob
import os
import re
import shutil
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402

NEXT_ARROW = (714, 870)  # design points, bottom-left
NAME = re.compile(r"^outfit-\d{8}-\d{6}(-\d+)?\.png$")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def saved_lines(game):
    with open(game.err.name) as f:
        return [l.rstrip("\n") for l in f if l.startswith("Photo ")]


def wait_lines(game, n, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        lines = saved_lines(game)
        if len(lines) >= n:
            return lines
        time.sleep(0.1)
    raise Failure(f"expected {n} photo lines, got {saved_lines(game)}")


def session(runner, display, work, label, pictures_setting, blocked=False):
    """`blocked`: a plain file stands where the pictures folder goes, so nothing can be
    saved: each key must say so instead."""
    home = os.path.join(work, label + "-home")
    shutil.rmtree(home, ignore_errors=True)  # a kept work folder holds the last run's
    os.makedirs(home)
    config = os.path.join(home, ".config")
    os.makedirs(config, exist_ok=True)
    dirs = os.path.join(config, "user-dirs.dirs")
    if pictures_setting:
        with open(dirs, "w") as f:
            f.write(f'XDG_PICTURES_DIR="$HOME/{pictures_setting}"\n')
        expected = os.path.join(home, pictures_setting, "Princess Wardrobe")
    else:
        expected = os.path.join(home, "Pictures", "Princess Wardrobe")
    if blocked:
        with open(os.path.dirname(expected), "w") as f:
            f.write("not a folder\n")
    saved_env = {k: os.environ.get(k) for k in ("HOME", "XDG_CONFIG_HOME")}
    os.environ["HOME"] = home
    os.environ["XDG_CONFIG_HOME"] = config
    try:
        with Game(runner, display, work, ["--start", "dressup"], name=label) as game:
            game.wait_for(r"^0 director run MakeUpLayer$")
            game.find_window()
            time.sleep(0.5)
            game.key("F12")  # the dressing stage: nothing to photograph
            time.sleep(0.8)
            if saved_lines(game) or os.path.exists(expected):
                raise Failure(f"F12 on the dressing stage: {saved_lines(game)}")
            game.click_until(NEXT_ARROW, r" log Value=0$")
            time.sleep(1.0)  # the showcase slides in
            game.key("s")  # without Ctrl: a letter, not the photo key
            time.sleep(0.8)
            if saved_lines(game):
                raise Failure(f"{label}: a plain S took a photo: {saved_lines(game)}")
            game.key("ctrl+s")
            wait_lines(game, 1)
            time.sleep(1.1)  # another second: another name
            game.key("F12")
            game.key("F12")  # most often the same second: kept as "-2", not written over
            lines = wait_lines(game, 3)
            game.key("Escape")  # the back key still reaches the game
            game.wait_for(r" texture load box2\.png$")
    finally:
        for k, v in saved_env.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
    if blocked:
        wanted = "Photo not saved: cannot make " + expected + ": "
        if not all(l.startswith(wanted) for l in lines) or glob.glob(os.path.join(home, "**", "*.png"), recursive=True):
            raise Failure(f"{label}: {lines}")
        return lines
    files = sorted(glob.glob(os.path.join(expected, "*.png")))
    if len(files) != 3:
        raise Failure(f"{label}: expected three photos in {expected}, found {files} (lines {lines})")
    if sorted(lines) != sorted("Photo saved to " + path for path in files):
        raise Failure(f"{label}: lines {lines} for {files}")
    for path in files:
        if not NAME.match(os.path.basename(path)):
            raise Failure(f"{label}: file name {os.path.basename(path)}")
        if png_size(path) != (1536, 2048):
            raise Failure(f"{label}: {path} is {png_size(path)}")
    return files


def checks(runner, display, work, report):
    configured = session(runner, display, work, "configured", "Bilder")
    fallback = session(runner, display, work, "fallback", None)
    refused = session(runner, display, work, "blocked", None, blocked=True)
    report.append(f"photos: {os.path.basename(configured[0])} in ~/Bilder (user-dirs.dirs), "
                  f"{os.path.basename(fallback[0])} in ~/Pictures (none set), 1536x2048 each; "
                  f"with ~/Pictures a file: {refused[0]!r}")


if __name__ == "__main__":
    sys.exit(run_checks("photo", checks))
