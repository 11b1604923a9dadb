# While in the background nothing of the game runs: no sound, no scene change, and
# the running screen is the same one afterwards.
import scenario_lib as sl


def check(t):
    bg = t.find("app", "background")
    fg = t.find("app", "foreground")
    sl.check(0 <= bg < fg, "background comes before foreground")
    pause = t.find("director", "pause", bg)
    resume = t.find("director", "resume", fg)
    sl.check(bg < pause < fg, "the loop stops on background")
    sl.check(resume > fg, "the loop starts again on foreground")
    for l in t.between(bg, fg):
        sl.check(l.channel not in ("audio", "host", "texture") and not (l.channel == "director" and l.words != "pause"),
                 f"nothing but the pause between background and foreground: {l}")
    bgframe, fgframe = t.lines[bg].frame, t.lines[fg].frame
    sl.check_equal(fgframe - bgframe, 30, "frames counted while in the background")
    # Background and foreground touch neither music nor the running screen.
    sl.check(not any(l.channel == "audio" and l.words.startswith("music-") for l in t.lines[bg:resume + 1]),
             "no music call around background/foreground")
    before, after = t.states()
    sl.check_equal(after["screen"], before["screen"], "the running screen after foreground")
    sl.check_equal(t.count("director", "run*"), 1, "scenes run (launch only)")


sl.main(check)
