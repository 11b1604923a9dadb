#!/usr/bin/env python3
"""The window's own pixels against the runner's: a play-through in a real X window
(Xvfb, xdotool) at 768x1024 with --record and --grab, the window's frames read back
from its renderer just before they are shown (title, selection, dress-up, showcase);
then the recorded session replayed by the headless runner with a screenshot at each of
those frames. The two renderers (SDL's window renderer, the runner's offscreen integer
blend) must agree within the tolerance below.

    check_window_pixels.py path/to/dressup [work folder]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, rgb_pixels, run_checks  # noqa: E402

W, H = 768, 1024
# Design points (bottom-left, 768x1024).
PLAY = (548, 379)
MODEL_2 = (410, 448)
STAGE_ARROW = (714, 870)
# Frames far enough apart for each transition to have ended (a flip of 2 s is 120) even
# when a loaded machine is slow to click: the clicks follow the grabs in wall time.
# The last field: whether the picture must line up (see below). The selection's models
# jump, at a phase set by the frame the click landed on, and mid-jump the runner's
# truncation may put all three a pixel higher than the window's filtering does.
GRABS = [("title", 60, "HelloWorld", True), ("selection", 420, "Selection", False),
         ("dressup", 900, "MakeUpLayer", True), ("showcase", 1260, "MakeUpLayer", True)]

# The tolerance, measured (Xvfb, SDL 2.26's window renderer, 768x1024): the static
# dress-up and showcase frames agree to 3 levels in every pixel. Sprites that move
# (bobbing models and logo, the rocking play button) sit at fractional positions, which
# the window filters and the runner truncates to whole pixels: a window pixel is then a
# blend of the runner's pixel and its neighbours. So each window pixel is compared with
# the range of the runner's 3x3 neighbourhood, channel by channel. Measured: beyond 8
# levels in 0.13 % of the title's pixels (worst 52) and 0.02 % of the selection's (worst 50), all on
# particles (quads a few pixels wide, rotated, where no blend of neighbours holds).
LEVELS = 8          # no channel further than this outside its neighbourhood's range ...
OUTLIERS = 0.003    # ... except in this share of the pixels,
WORST = 96          # and none by more than this.
# The neighbourhood would forgive a picture one pixel off everywhere: the two must also
# line up, no shift by a pixel matching better than none.


def wait_file(game, path, timeout=60.0):
    end = time.monotonic() + timeout
    while not os.path.exists(path):
        if game.proc.poll() is not None:
            raise Failure(f"the program ended (status {game.proc.returncode}) before {os.path.basename(path)}")
        if time.monotonic() > end:
            raise Failure(f"no {os.path.basename(path)} within {timeout} s")
        time.sleep(0.05)


def play(runner, display, work, record):
    frames = ",".join(str(f) for _, f, _, _ in GRABS)
    # A kept work folder holds the last run's pictures: never read those.
    for _, frame, _, _ in GRABS:
        for old in (f"grab_{frame}.png", f"runner_{frame}.png"):
            if os.path.exists(os.path.join(work, old)):
                os.remove(os.path.join(work, old))
    with Game(runner, display, work, ["--record", record, "--grab", frames], name="pixels") as game:
        game.wait_for(r"^0 director run HelloWorld$")
        game.find_window()
        if game.window_size() != (W, H):
            raise Failure(f"{W}x{H} window expected, got {game.window_size()}")
        steps = [(PLAY, r" director replace Selection flipx 1$"), (MODEL_2, r" director replace MakeUpLayer flipx 2$"),
                 (STAGE_ARROW, r" audio effect-play buttonup\.mp3")]
        for (name, frame, _, _), step in zip(GRABS, steps + [None]):
            wait_file(game, os.path.join(work, f"grab_{frame}.png"))
            if step:
                game.click_until(*step)
        time.sleep(0.2)  # the last file is complete once the next frame runs
        game.close_window()
        status = game.wait_exit()
        if status != 0:
            raise Failure(f"closing the window: status {status}")
        err = game.stderr_tail()
        if "--grab" in err:
            raise Failure(err.strip())


def replay(runner, work, record):
    """The recorded script with a screenshot and a state line at each grabbed frame."""
    with open(record) as f:
        lines = f.read().splitlines()
    marks = {frame: name for name, frame, _, _ in GRABS}
    out, at = [], 0

    def reach(target):
        nonlocal at
        if target > at:
            out.append(f"frames {target - at}")
            at = target

    for line in lines:
        if line.startswith("frames "):
            end = at + int(line.split()[1])
            for frame in sorted(f for f in marks if at < f <= end):
                reach(frame)
                out += [f"screenshot runner_{frame}.png", "state"]
            reach(end)
        else:
            out.append(line)
    missing = [f for f in marks if f > at]
    if missing:
        raise Failure(f"the recorded session ran {at} frames, fewer than {max(missing)}")
    trace = os.path.join(work, "replay.trace")
    p = subprocess.run([runner, "--headless", "--script", "-", "--trace", trace], input="\n".join(out) + "\n",
                       text=True, capture_output=True, cwd=work, timeout=300,
                       env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if p.returncode != 0:
        raise Failure(f"replay: status {p.returncode}: {p.stderr.strip()}")
    with open(trace) as t:
        return [l.split(" ", 2)[2] for l in t.read().splitlines() if l.split(" ")[1:2] == ["state"]]


def compare(window_png, runner_png):
    """(pixels beyond LEVELS, the worst excess, pixels differing at all without the
    neighbourhood) of the window's picture against the runner's."""
    a = rgb_pixels(window_png)
    b = rgb_pixels(runner_png)
    if len(a) != W * H * 3 or len(b) != W * H * 3:
        raise Failure(f"{window_png}: {len(a) // 3} pixels, {runner_png}: {len(b) // 3}; {W * H} expected")
    lo = neighbourhood(runner_png, "Erode")
    hi = neighbourhood(runner_png, "Dilate")
    over = worst = plain = 0
    for p in range(0, W * H * 3, 3):
        excess = 0
        for i in (p, p + 1, p + 2):
            v = a[i]
            if v > hi[i]:
                excess = max(excess, v - hi[i])
            elif v < lo[i]:
                excess = max(excess, lo[i] - v)
        over += excess > LEVELS
        worst = max(worst, excess)
        plain += a[p:p + 3] != b[p:p + 3]
    return over, worst, plain


def mean_difference(window_png, runner_png, dx=0, dy=0):
    """ImageMagick's mean absolute error (0..1) with the runner's picture moved by dx, dy."""
    roll = f"{dx:+d}{dy:+d}"
    p = subprocess.run(["convert", runner_png, "-roll", roll, "png:-"], check=True, capture_output=True, timeout=60)
    m = subprocess.run(["compare", "-metric", "MAE", window_png, "png:-", "null:"], input=p.stdout,
                       capture_output=True, timeout=60)
    return float(m.stderr.split(b"(")[1].split(b")")[0])


def best_shift(window_png, runner_png):
    errors = {(dx, dy): mean_difference(window_png, runner_png, dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
    return min(errors, key=errors.get), errors[(0, 0)]


def neighbourhood(png, operation):
    """Each pixel's per-channel minimum (Erode) or maximum (Dilate) over its 3x3 square."""
    return subprocess.run(["convert", png, "-alpha", "off", "-morphology", operation, "Square:1", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True, timeout=60).stdout


def checks(runner, display, work, report):
    record = os.path.join(work, "session.script")
    play(runner, display, work, record)
    states = replay(runner, work, record)
    failures = []
    for (name, frame, screen, aligned), state in zip(GRABS, states):
        if state.split(" ")[0] != screen or (name == "showcase") != (" screenStage=1 " in f" {state} "):
            failures.append(f"{name}: frame {frame} is on '{state[:60]}'")
            continue
        window_png, runner_png = os.path.join(work, f"grab_{frame}.png"), os.path.join(work, f"runner_{frame}.png")
        over, worst, plain = compare(window_png, runner_png)
        shift, error = best_shift(window_png, runner_png)
        report.append(f"{name} (frame {frame}): {plain} of {W * H} pixels differ, mean {255 * error:.2f} levels; "
                      f"beyond {LEVELS} levels of their neighbourhood {over} ({100 * over / (W * H):.3f} %), "
                      f"worst {worst}; best shift {shift}")
        if over > OUTLIERS * W * H or worst > WORST:
            failures.append(f"{name}: the window's pixels differ from the runner's beyond the tolerance")
        if aligned and shift != (0, 0):
            failures.append(f"{name}: the window's picture matches the runner's best moved by {shift} pixels")
    if failures:
        raise Failure("; ".join(failures) + f" (pictures kept in {work})")


if __name__ == "__main__":
    sys.exit(run_checks("window pixels", checks))
