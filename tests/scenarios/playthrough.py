"""The play-through: every screen reached in order, a screenshot of each, at both sizes."""
import scenario_lib as sl

SHOTS = ["title", "selection", "dressup", "dressup_dressed", "showcase", "showcase_bg", "showcase_home", "title_again"]


def check_playthrough(t, width, height):
    sl.check_order(t, ("director", "run HelloWorld"), ("director", "replace Selection flipx 1"),
                   ("director", "replace MakeUpLayer flipx 2"), ("audio", "effect-play buttondown.wav*"),
                   ("director", "replace HelloWorld fade 0.5"))
    sl.check(t.has("audio", "effect-play female_zuvy_*"), "a garment put on says a word of praise")
    for name in SHOTS:
        sl.check_equal(sl.png_size(t.file(f"{name}_{width}x{height}.png")), (width, height), f"{name} screenshot size")
    home, final = t.dumps()
    layer = sl.screen_layer(home)
    textures = [n["texture"] for n in sl.walk(layer)]
    sl.check("dress_002.png" in textures and "hair_003.png" in textures, "the chosen dress and hair are worn")
    sl.check_equal(final["screen"], "HelloWorld", "back on the title")
    sl.check_equal(t.last_state()["screen"], "HelloWorld", "state screen")


sl.main_rows({"768": lambda t: check_playthrough(t, 768, 1024), "1080": lambda t: check_playthrough(t, 1080, 1920)})
