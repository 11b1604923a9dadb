#!/usr/bin/env python3
"""Window mode in a real X window (Xvfb), played with the mouse and keys (xdotool).

1. 600x800: the title is drawn (close to the headless runner's picture of it), a click
   on play reaches the selection screen, a click on a model the dress-up screen (close
   to the headless picture), Escape and Exit go back to the title, Escape and Exit on
   the title end the program with status 0.
2. 1080x1920: the window is fitted to the screen (smaller than the visible size) and
   then resized to another shape; a click on play still lands on play. Closing the
   window (WM_DELETE_WINDOW) ends the program with status 0.

    check_window_real.py path/to/dressup [work folder]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, headless_screenshot, image_size, mean_abs_diff, rgb_pixels, run_checks  # noqa: E402

# Animated pictures (bobbing logo, rocking button, sun particles) differ a little from
# frame to frame; a black or wrongly scaled window differs by far more.
TOLERANCE = 16.0
PLAY = (548, 379)
MODEL_2 = (410, 448)
EXIT = (477, 445)


def compare(window_png, headless_png, what, report):
    size = image_size(headless_png)
    if image_size(window_png) != size:
        raise Failure(f"{what}: the window is {image_size(window_png)}, the visible size {size}")
    diff = mean_abs_diff(rgb_pixels(window_png), rgb_pixels(headless_png))
    black = mean_abs_diff(rgb_pixels(window_png), bytes(size[0] * size[1] * 3))
    report.append(f"{what}: mean abs diff to headless R {diff[0]:.1f} G {diff[1]:.1f} B {diff[2]:.1f}; "
                  f"to black {sum(black) / 3:.1f}")
    if max(diff) > TOLERANCE:
        raise Failure(f"{what}: the window differs from the headless picture by {max(diff):.1f} > {TOLERANCE}")


def play_through(runner, display, work, report):
    game = Game(runner, display, work, ["--size", "600x800"], name="play")
    try:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        if game.window_size() != (600, 800):
            raise Failure(f"600x800 window expected, got {game.window_size()}")
        time.sleep(0.5)  # the title settles in; its animations keep moving anyway
        game.screenshot(os.path.join(work, "title.png"))
        compare(os.path.join(work, "title.png"),
                headless_screenshot(runner, work, "600x800", ["frames 30"], "title-headless"), "title", report)

        game.click_until(PLAY, r" host loadAdmob$")
        frame, _, _ = game.wait_for(r" director replace Selection flipx 1$")
        game.wait_frame(frame + 60 + 10)  # the 1 s flip, and a little more
        time.sleep(0.1)  # the frame on screen
        game.screenshot(os.path.join(work, "selection.png"))

        frame, _, _ = game.click_until(MODEL_2, r" director replace MakeUpLayer flipx 2$")
        game.wait_frame(frame + 120 + 10)  # the 2 s flip
        time.sleep(0.1)
        game.screenshot(os.path.join(work, "dressup.png"))
        compare(os.path.join(work, "dressup.png"),
                headless_screenshot(runner, work, "600x800", ["frames 30"], "dressup-headless",
                                    ["--start", "dressup", "--model", "2"]), "dress-up", report)

        game.key("Escape")
        game.wait_for(r" texture load box2\.png$")
        time.sleep(0.2)
        game.screenshot(os.path.join(work, "exitbox.png"))
        game.click_until(EXIT, r" director replace HelloWorld fade 0.5$")
        time.sleep(1.0)
        game.key("Escape")
        time.sleep(0.3)  # the box is made on the key release, no trace line for it
        game.click_until(EXIT, r" director end$")
        status = game.wait_exit()
        if status != 0:
            raise Failure(f"Exit on the title: status {status}")
        report.append("play: title -> selection -> dress-up -> exit box -> title -> Exit: status 0")
    except Failure:
        print(game.stderr_tail(), file=sys.stderr)
        raise
    finally:
        game.stop()


def fitted_and_resized(runner, display, work, report):
    game = Game(runner, display, work, ["--size", "1080x1920"], name="resize")
    try:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        fitted = game.window_size()
        if fitted[1] >= 1920 or abs(fitted[0] / fitted[1] - 1080 / 1920) > 0.01:
            raise Failure(f"1080x1920 should be fitted to the 1400-pixel screen, keeping its shape: {fitted}")
        game.xdotool("windowsize", game.window, 500, 1000)
        end = time.monotonic() + 10
        while game.window_size() != (500, 1000):
            if time.monotonic() > end:
                raise Failure(f"the window did not take 500x1000: {game.window_size()}")
            time.sleep(0.05)
        time.sleep(0.5)
        game.screenshot(os.path.join(work, "resized.png"))
        game.click_design(*PLAY)
        game.wait_for(r" director replace Selection flipx 1$")
        game.close_window()
        status = game.wait_exit()
        if status != 0:
            raise Failure(f"closing the window: status {status}")
        report.append(f"resize: fitted {fitted[0]}x{fitted[1]}, resized to 500x1000, play hit; closed: status 0")
    except Failure:
        print(game.stderr_tail(), file=sys.stderr)
        raise
    finally:
        game.stop()


def main():
    def body(runner, display, work, report):
        play_through(runner, display, work, report)
        fitted_and_resized(runner, display, work, report)

    return run_checks("window mode", body)


if __name__ == "__main__":
    sys.exit(main())
