"""Only the release point counts; the showcase offers nothing (dressup_release.script)."""
import scenario_lib as sl
import dressup_view as dv

DRESS_2 = {"dress": ("dress_002.png", 255), "dress overlay": ("dress_2_1.png", 255)}


def check(trace):
    on_cell, beside, cancelled, showcase = trace.dumps()
    dv.check_outfit(dv.Screen(on_cell), DRESS_2, "begun elsewhere, released on dress 2")
    sl.check_equal(len(dv.find_particles(on_cell)), 1, "one hearts emitter")
    for name, dump in (("released beside the column", beside), ("cancelled", cancelled),
                       ("tapped in the showcase", showcase)):
        s = dv.Screen(dump)
        dv.check_outfit(s, DRESS_2, name)
        sl.check_equal(len(s.hearts), 1, f"{name}: no new emitter")
    s = dv.Screen(showcase)
    sl.check_equal(s.column(), [None] * 4, "showcase: every thumbnail parked")
    entered, final = trace.states()[-2:]
    sl.check_equal((entered["screenStage"], entered["categoryPage"]), (1, -1), "in the showcase")
    sl.check_equal({k: v for k, v in final.items() if k != "frame"}, {k: v for k, v in entered.items() if k != "frame"},
                   "taps in the showcase change nothing")
    # The cancelled touch reached no handler: no release and no move for it.
    cancel_down = trace.find("log", "onTouchBegan x = 715.000000, y = 320.000000")
    sl.check(cancel_down >= 0, "the cancelled touch began on cell 4")
    nxt = trace.find("log", "onTouchBegan x = 714.000000, y = 870.000000")
    sl.check(not [l for l in trace.between(cancel_down, nxt) if l.channel in ("audio", "texture", "log")],
             "nothing between the cancelled touch and the next arrow")


if __name__ == "__main__":
    sl.main(check)
