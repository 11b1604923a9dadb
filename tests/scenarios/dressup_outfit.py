"""Dresses, separates and the "none.png" items on both copies (dressup_outfit.script):
the outfit after each numbered dump, the hearts, and the clips in order."""
import scenario_lib as sl
import dressup_view as dv

SEPARATES_HIDDEN = 0
# Cumulative changes from the default outfit, and the number of hearts emitters.
STEPS = [
    ("dress 2", {"dress": ("dress_002.png", 255), "dress overlay": ("dress_2_1.png", 255)}, 1),
    ("dress 4", {"dress": ("dress_004.png", 255), "dress overlay": ("dress_hidden.png", 255)}, 2),
    ("dress 4 again", {}, 3),
    ("top 1", {"dress": ("dress_004.png", 0), "dress overlay": ("dress_hidden.png", 0), "top": ("up_001.png", 255),
               "skirt": ("skirt_001.png", 255)}, 3),
    ("skirt 3", {"skirt": ("skirt_003.png", 255)}, 3),
    ("dress 1", {"dress": ("dress_001.png", 255), "dress overlay": ("dress_hidden.png", 255), "top": ("up_001.png", 0),
                 "skirt": ("skirt_003.png", 0)}, 4),
    ("top 2 brings skirt 3 back", {"dress": ("dress_001.png", 0), "dress overlay": ("dress_hidden.png", 0),
                                   "top": ("up_002.png", 255), "skirt": ("skirt_003.png", 255)}, 4),
    ("tiara 1", {"tiara": ("tiara_001.png", 255)}, 4),
    ("tiara none", {"tiara": ("tiara_hidden.png", 255)}, 4),
    ("belt none", {"belt": ("belt_hidden_2.png", 255)}, 4),
    ("necklace none", {"necklace": ("necklace_hidden.png", 255)}, 4),
    ("wings none", {"wings": ("wing_hidden_2.png", 255)}, 4),
    ("bag none", {"bag": ("bag_hidden.png", 255)}, 4),
    ("shoes 2", {"shoes": ("shoe_002.png", 255)}, 4),
]
CLIPS = ["goodpick", "em", "em", "good", "great", "beautiful", "beautiful", "beautiful", "alright", "cool", "good",
         "goodpick", "wonderful"]


def check(trace):
    dumps = trace.dumps()
    sl.check_equal(len(dumps), len(STEPS), "one dump per step")
    outfit = {}
    for (name, changes, hearts), dump in zip(STEPS, dumps):
        outfit.update(changes)
        s = dv.Screen(dump)
        dv.check_outfit(s, outfit, name)
        sl.check_equal(len(s.hearts), hearts, f"{name}: hearts emitters")
        for h in s.hearts:
            sl.check_equal((h["z"], h["scale"]), (0, [1, 1]), "hearts unscaled at z 0")
            sl.check(all(abs(a - b) < 0.01 for a, b in zip(h["pos"], s.design(411, 605))), "hearts at (411, 605)")
    clips = [l.words.split()[1] for l in trace.channel("audio")
             if l.words.startswith("effect-play female_zuvy_")]
    sl.check_equal(clips, [f"female_zuvy_{c}_ovox.mp3" for c in CLIPS], "clips in order (none for the none items)")


if __name__ == "__main__":
    sl.main(check)
