"""Hair and its overlay on both copies; the release point decides, even for a touch
that began on the down arrow; parked columns offer nothing (dressup_hair.script)."""
import scenario_lib as sl
import dressup_view as dv


def hair(n, overlay):
    return {"hair": (f"hair_00{n}.png", 255), "hair overlay": (overlay, 255)}


# (step, outfit changes, cells afterwards)
STEPS = [
    ("hair 2", hair(2, "hair_hidden.png"), dv.block_cells("hair", 0)),
    ("hair 1", hair(1, "hair_1_1.png"), dv.block_cells("hair", 0)),
    ("hair 3", hair(3, "hair_hidden.png"), dv.block_cells("hair", 0)),
    ("hair 4", hair(4, "hair_hidden.png"), dv.block_cells("hair", 0)),
    ("hair 5 after the down arrow", hair(5, "hair_5_1.png"), dv.block_cells("hair", 1)),
    ("hair 6", hair(6, "hair_6_1.png"), dv.block_cells("hair", 1)),
    ("dress button: hair stays on", hair(6, "hair_6_1.png"), dv.block_cells("dress", 0)),
    ("page 1, cells tapped", hair(6, "hair_6_1.png"), [None] * 4),
]
CLIPS = ["em", "great", "alright", "fantastic", "good", "fine"]


def check(trace):
    dumps = trace.dumps()
    sl.check_equal(len(dumps), len(STEPS), "one dump per step")
    for (name, changes, cells), dump in zip(STEPS, dumps):
        s = dv.Screen(dump)
        dv.check_outfit(s, changes, name)
        sl.check_equal(s.column(), cells, f"{name}: cells")
        sl.check(not s.hearts, f"{name}: no hearts for hair")
    clips = [l.words.split()[1] for l in trace.channel("audio") if l.words.startswith("effect-play female_zuvy_")]
    sl.check_equal(clips, [f"female_zuvy_{c}_ovox.mp3" for c in CLIPS], "one clip per hair style")

    paged, tapped = trace.states()
    sl.check_equal((paged["categoryPage"], paged["dressOpen"], paged["hairOpen"]), (1, 1, 0), "page 1, dress open")
    sl.check_equal({k: v for k, v in tapped.items() if k != "frame"}, {k: v for k, v in paged.items() if k != "frame"},
                   "the taps on the empty cells change nothing")
    first = trace.find("state")
    sl.check(not [l for l in trace.lines[first:] if l.channel in ("audio", "texture")],
             "nothing plays or loads after the page change")


if __name__ == "__main__":
    sl.main(check)
