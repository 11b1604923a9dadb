"""Sound off through the dressing menu: nothing plays afterwards, yet items go on and
the hearts start (dressup_sound_off.script)."""
import scenario_lib as sl
import dressup_view as dv


def check(trace):
    off = trace.find("audio", "effects-volume 0")
    sl.check(off >= 0, "sound switched off")
    sl.check(not [l for l in trace.lines[off:] if l.channel == "audio" and l.words.startswith("effect-play")],
             "no effect after the switch")
    dress, top = trace.dumps()
    dv.check_outfit(dv.Screen(dress), {"dress": ("dress_003.png", 255), "dress overlay": ("dress_3_1.png", 255)},
                    "dress 3 with sound off")
    sl.check_equal(len(dv.find_particles(dress)), 1, "hearts with sound off")
    dv.check_outfit(dv.Screen(top), {"dress": ("dress_003.png", 0), "dress overlay": ("dress_3_1.png", 0),
                                     "top": ("up_001.png", 255), "skirt": ("skirt_001.png", 255)}, "top 1")
    sl.check_equal(trace.last_state()["upOpen"], 1, "the top button still works")


if __name__ == "__main__":
    sl.main(check)
