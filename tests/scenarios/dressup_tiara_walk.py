"""The typical choice: the tiara column, then the second cell on both copies."""
import scenario_lib as sl
import dressup_view as dv


def check(trace):
    before, after = trace.dumps()
    opened, tapped = trace.states()[1:]
    s = dv.Screen(before)
    sl.check_equal([s.thumbs[c][n - 1]["texture"] for c, n in s.column()],
                   ["none.png", "tiara_thumb_001.png", "tiara_thumb_002.png", "tiara_thumb_003.png"], "tiara column")
    sl.check_equal(s.arrows(), (255, 100, 255), "side bar and arrows")
    dv.check_outfit(s, {}, "nothing on yet")
    s = dv.Screen(after)
    dv.check_outfit(s, {"tiara": ("tiara_001.png", 255)}, "tiara 1 on both copies")
    sl.check_equal(s.column(), dv.block_cells("tiara", 0), "the column stays")
    sl.check_equal({k: v for k, v in tapped.items() if k != "frame"}, {k: v for k, v in opened.items() if k != "frame"},
                   "putting on changes no state")
    touch = trace.find("log", "onTouchBegan x = 715.000000, y = 560.000000")
    clips = [l for l in trace.lines[touch:] if l.channel == "audio"]
    sl.check_equal([l.words for l in clips], ["effect-play female_zuvy_beautiful_ovox.mp3 loop=0 pitch=1 pan=0 gain=1"],
                   "one clip")
    sl.check(not dv.find_particles(after), "no hearts for a tiara")


if __name__ == "__main__":
    sl.main(check)
