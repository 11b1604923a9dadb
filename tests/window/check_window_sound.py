#!/usr/bin/env python3
"""Real sound in window mode: SDL's disk audio driver writes the mixed output (44100 Hz,
stereo, signed 16-bit little-endian, the format the mixer opens) to a file in real
time; the checks measure it in 100 ms windows.

Each trace line the check waits for is tied to the output by the size of the sound
file at the moment the line was seen, so the periods do not depend on how fast the
frames run; the frame numbers are printed beside them.

1. Title: the looped music plays with steady energy; the sound switch stops it
   (silence); switched on again, the music starts again from its first sample
   (compared sample by sample with the start of the run) and "buttonup.mp3" plays.
2. Dress-up screen: silent at first; the menu button's "buttonup.mp3" is heard; the
   music item starts the track and pauses it at once (silence); pressed again, the
   track plays from its first sample.
3. No clipping: from the title with its music playing, play, pick a model (the start
   sound over the music), then put on dresses (a voice clip each) with a category
   button's click right after each: not one output sample reaches full scale.

    check_window_sound.py path/to/dressup [work folder]
"""
import contextlib
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Failure, Game, run_checks  # noqa: E402

RATE = 44100
FRAME_BYTES = 4  # stereo S16
WINDOW = RATE // 10  # 100 ms
LOUD = 40.0  # the quietest 100 ms of the title music (-18 LUFS) is far above this
QUIET = 8.0  # digital silence is 0; a stray sample or two stays far below this
SOUND_SWITCH = (600, 70)
MENU = (60, 850)
MUSIC_ITEM = (160, 850)
PLAY = (548.6, 379.3)
MODEL_2 = (420, 430)
DRESS_BUTTON = (230, 130)
DRESS_THUMBS = [(715, 560), (715, 320), (715, 680), (715, 440)]
FULL_SCALE = 32767  # the mixer clamps a sum that overflows to +32767 or -32768


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    n = len(data) // 2
    return struct.unpack(f"<{n}h", data[: n * 2])


def seconds(nbytes):
    return nbytes / (RATE * FRAME_BYTES)


def rms_windows(samples, start_s, end_s):
    """RMS of each 100 ms window that lies inside [start_s, end_s]."""
    out = []
    first = math.ceil(start_s * 10)
    while (first + 1) / 10 <= end_s:
        seg = samples[first * WINDOW * 2:(first + 1) * WINDOW * 2]
        if len(seg) < WINDOW * 2:
            break
        out.append(math.sqrt(sum(x * x for x in seg) / len(seg)))
        first += 1
    return out


def expect(samples, start_s, end_s, loud, what, report):
    levels = rms_windows(samples, start_s, end_s)
    if len(levels) < 3:
        raise Failure(f"{what}: period {start_s:.2f}-{end_s:.2f} s too short to measure")
    worst = min(levels) if loud else max(levels)
    report.append(f"  {what}: {start_s:.2f}-{end_s:.2f} s, {len(levels)} windows, RMS {min(levels):.0f}..{max(levels):.0f}")
    if loud and worst < LOUD:
        raise Failure(f"{what}: expected sound, a window at RMS {worst:.1f}")
    if not loud and worst > QUIET:
        raise Failure(f"{what}: expected silence, a window at RMS {worst:.1f}")


def onset(samples, from_s, to_s, threshold=16):
    """First stereo frame in [from_s, to_s) with a sample above the threshold."""
    for i in range(int(from_s * RATE) * 2, min(int(to_s * RATE) * 2, len(samples))):
        if abs(samples[i]) > threshold:
            return i // 2
    raise Failure(f"no sound starts between {from_s:.2f} and {to_s:.2f} s")


def same_music(reference, ref_onset, samples, new_onset, what, report, skip_s=1.0, span_s=1.0):
    """The music after new_onset is the music after ref_onset, sample for sample, once
    the effect that started with it (well under skip_s) has ended. The mixer starts
    sounds at the start of a device buffer, so a few buffers of slack are searched."""
    a0 = (ref_onset + int(skip_s * RATE)) * 2
    ref = reference[a0:a0 + int(span_s * RATE) * 2]
    best = None
    for shift in range(-8 * 1024, 8 * 1024 + 1, 1024):
        b0 = (new_onset + shift + int(skip_s * RATE)) * 2
        seg = samples[b0:b0 + len(ref)]
        if len(seg) != len(ref):
            continue
        diff = sum(abs(x - y) for x, y in zip(ref, seg)) / len(ref)
        if best is None or diff < best[0]:
            best = (diff, shift)
    if best is None:
        raise Failure(f"{what}: not enough output to compare")
    report.append(f"  {what}: mean abs difference {best[0]:.2f} to the track's first start (shift {best[1]} frames)")
    if best[0] > 2.0:
        raise Failure(f"{what}: the music does not start from its beginning (difference {best[0]:.1f})")


@contextlib.contextmanager
def session(game):
    """The block plays; then the window is closed, which must end the game with status 0.
    On a failure the game's standard error is shown; the game is always stopped."""
    try:
        yield
        game.close_window()
        if game.wait_exit() != 0:
            raise Failure(f"closing the window: status {game.proc.returncode}")
    except Failure:
        print(game.stderr_tail(), file=sys.stderr)
        raise
    finally:
        game.stop()


def click_once(game, point, pattern):
    # The switches toggle: never click twice for one press.
    game.click_design(*point)
    return game.wait_for(pattern)


def title_run(runner, display, work, report):
    raw = os.path.join(work, "title.raw")
    game = Game(runner, display, work, ["--size", "600x800"], audio_file=raw, name="title-sound")
    with session(game):
        f_play, _, m_play = game.wait_for(r"^0 audio music-play back-on-track\.mp3 loop=1$")
        game.find_window()
        game.wait_audio(m_play + int(2.5 * RATE) * FRAME_BYTES)
        f_stop, _, m_stop = click_once(game, SOUND_SWITCH, r" audio music-stop keep-data$")
        game.wait_audio(m_stop + int(1.5 * RATE) * FRAME_BYTES)
        f_on, _, m_on = click_once(game, SOUND_SWITCH, r" audio music-play back-on-track\.mp3 loop=1$")
        game.wait_for(r" audio effect-play buttonup\.mp3 ")
        game.wait_audio(m_on + int(2.5 * RATE) * FRAME_BYTES)
    s = read_samples(raw)
    t_play, t_stop, t_on = seconds(m_play), seconds(m_stop), seconds(m_on)
    report.append(f"title: music-play frame {f_play} at {t_play:.2f} s, music-stop frame {f_stop} at {t_stop:.2f} s, "
                  f"music-play frame {f_on} at {t_on:.2f} s (frames at 60/s: {(f_stop - f_play) / 60:.2f} s and "
                  f"{(f_on - f_stop) / 60:.2f} s apart; output {t_stop - t_play:.2f} s and {t_on - t_stop:.2f} s)")
    expect(s, t_play + 0.3, t_stop - 0.2, True, "music playing", report)
    expect(s, t_stop + 0.3, t_on - 0.15, False, "switched off", report)
    expect(s, t_on + 0.3, t_on + 2.3, True, "switched on again", report)
    first = onset(s, 0, t_play + 0.5)
    again = onset(s, t_stop + 0.3, t_on + 0.5)
    report.append(f"  music starts at {first / RATE:.3f} s, again at {again / RATE:.3f} s")
    same_music(s, first, s, again, "restart", report)
    return s, first


def dressup_run(runner, display, work, report, reference, ref_onset):
    raw = os.path.join(work, "dressup.raw")
    game = Game(runner, display, work, ["--size", "600x800", "--start", "dressup"], audio_file=raw,
                name="dressup-sound")
    with session(game):
        _, _, m_run = game.wait_for(r"^0 director run MakeUpLayer$")
        game.find_window()
        game.wait_audio(m_run + int(1.0 * RATE) * FRAME_BYTES)
        f_menu, _, m_menu = click_once(game, MENU, r" audio effect-play buttonup\.mp3 ")
        game.wait_audio(m_menu + int(1.2 * RATE) * FRAME_BYTES)  # the panel unfolds in 0.5 s
        click_once(game, MUSIC_ITEM, r" audio music-play back-on-track\.mp3 loop=1$")
        f_pause, _, m_pause = game.wait_for(r" audio music-pause$")
        game.wait_for(r" audio effects-volume 0$")
        game.wait_audio(m_pause + int(1.5 * RATE) * FRAME_BYTES)
        click_once(game, MUSIC_ITEM, r" audio music-play back-on-track\.mp3 loop=1$")
        f_resume, _, m_resume = game.wait_for(r" audio music-resume$")
        game.wait_for(r" audio effects-volume 1$")
        game.wait_for(r" audio effect-play buttonup\.mp3 ")
        game.wait_audio(m_resume + int(2.5 * RATE) * FRAME_BYTES)
    s = read_samples(raw)
    t_run, t_menu, t_pause, t_resume = (seconds(m) for m in (m_run, m_menu, m_pause, m_resume))
    report.append(f"dress-up: run at {t_run:.2f} s, menu buttonup frame {f_menu} at {t_menu:.2f} s, "
                  f"music-pause frame {f_pause} at {t_pause:.2f} s, music-resume frame {f_resume} at {t_resume:.2f} s")
    expect(s, t_run + 0.2, t_menu - 0.1, False, "no music on entry", report)
    # The button sound: some window just after the press is loud.
    burst = rms_windows(s, t_menu - 0.1, t_menu + 0.6)
    report.append(f"  menu button sound: peak RMS {max(burst):.0f}")
    if max(burst) < LOUD:
        raise Failure("the menu button's buttonup.mp3 is not heard")
    expect(s, t_menu + 0.8, t_pause - 0.1, False, "after the button sound", report)
    expect(s, t_pause + 0.1, t_resume - 0.15, False, "started and paused at once", report)
    expect(s, t_resume + 0.3, t_resume + 2.3, True, "pressed again: playing", report)
    again = onset(s, t_resume - 0.1, t_resume + 0.5)
    same_music(reference, ref_onset, s, again, "music item restart", report)


def mix_run(runner, display, work, report):
    raw = os.path.join(work, "mix.raw")
    game = Game(runner, display, work, ["--size", "600x800"], audio_file=raw, name="mix-sound")
    voices = 0
    with session(game):
        _, _, m_first = game.wait_for(r"^0 audio music-play back-on-track\.mp3 loop=1$")
        game.find_window()
        game.wait_audio(m_first + int(1.0 * RATE) * FRAME_BYTES)
        game.click_until(PLAY, r" director replace Selection ")
        # clicks during the flips are ignored: click until the sound is played
        game.click_until(MODEL_2, r" audio effect-play start\.wav ")
        game.wait_for(r" director replace MakeUpLayer ")
        game.click_until(DRESS_BUTTON, r" audio effect-play buttondown\.wav ")
        for rounds in range(2):
            for thumb in DRESS_THUMBS:
                click_once(game, thumb, r" audio effect-play female_zuvy_\w+_ovox\.mp3 ")
                voices += 1
                # the click lands while the voice plays, over the music
                _, _, m_click = click_once(game, DRESS_BUTTON, r" audio effect-play buttondown\.wav ")
                game.wait_audio(m_click + int(1.1 * RATE) * FRAME_BYTES)
    s = read_samples(raw)
    clipped = sum(1 for x in s if x >= FULL_SCALE or x <= -FULL_SCALE)
    peak = max(abs(x) for x in s)
    report.append(f"mix: {seconds(len(s) * 2):.1f} s of output, start sound and {voices} voice clips with a click "
                  f"each over the music: peak {peak} ({peak / 32768:.2f} of full scale), {clipped} clipped samples")
    if clipped:
        raise Failure(f"{clipped} samples at full scale: the mix clips")


def main():
    def body(runner, display, work, report):
        reference, ref_onset = title_run(runner, display, work, report)
        dressup_run(runner, display, work, report, reference, ref_onset)
        mix_run(runner, display, work, report)

    return run_checks("window sound", body)


if __name__ == "__main__":
    sys.exit(main())
