"""Play: start.wav inside the touch; in the next frame loadAdmob, then the
selection's build (showAd), then the 1 s flip; the selection shows afterwards."""
import scenario_lib as sl


def run(t):
    touch = t.find("log", "onTouchBegan x = 549.000000, y = 379.000000")
    sl.check(touch >= 0, "the tap on play is logged")
    effect = t.find("audio", "effect-play start.wav loop=0 pitch=1 pan=0 gain=1", touch)
    sl.check(effect >= 0, "start.wav plays")
    sl.check_equal(t.lines[effect].frame, t.lines[touch].frame, "start.wav frame (at once)")
    sl.check_equal(t.lines[effect + 1].words, "effects-volume 1", "effects volume set after start.wav")

    # A state line right after the touch, then one after the next frame: the play
    # action runs between them, not inside the touch handler.
    in_touch = t.find("state", None, touch)
    after_frame = t.find("state", None, in_touch + 1)
    load = t.find("host", "loadAdmob", touch)
    show = t.find("host", "showAd", touch)
    replace = t.find("director", "replace Selection flipx 1", touch)
    sl.check(effect < in_touch < load < show < replace < after_frame,
             "start.wav in the touch; loadAdmob, showAd, then the flip in the next frame")
    sl.check_equal(t.count("host", "loadAdmob"), 1, "loadAdmob calls")
    sl.check_equal(t.count("director", "replace*"), 1, "scene changes")
    sl.check_equal(t.last_state()["screen"], "Selection", "screen after the flip")


sl.main(run)
