"""The title at 1080x1920 with the visible origin (10, 20): every picture at its
design point, the origin added to the build positions but not to the bobbing
targets of the figure and the play button (nor to the sun's y), sprites scaled
by the screen, the sun by 0.4; the figure blinks f_002, f_001, f_002 and starts
over on f_002."""
import scenario_lib as sl

W, H, OX, OY = 1080, 1920, 10, 20
SX, SY = W / 768, H / 1024


def design(x, y):
    return x * SX, y * SY


def check_pos(node, x, y, what):
    sl.check_close(node["pos"][0], x, f"{what} x", 0.01)
    sl.check_close(node["pos"][1], y, f"{what} y", 0.01)


def run(t):
    dumps = t.dumps()
    first = sl.screen_layer(dumps[0])
    kids = first["children"]
    sl.check_equal([(c["type"], c["texture"], c["z"]) for c in kids],
                   [("Sprite", "bg.png", 0), ("Sprite", "title.png", 0), ("Particles", "sun.png", 0),
                    ("Sprite", "f_001.png", 0), ("Sprite", "play.png", 0), ("Sprite", "store.png", 0),
                    ("Sprite", "music_def_on.png", 2)], "title children in drawing order")
    bg, logo, sun, figure, play, store, sound = kids
    check_pos(bg, W / 2 + OX, H / 2 + OY, "background")
    check_pos(logo, W / 1.4 + OX, H / 1.19 + OY, "logo")
    check_pos(sun, W / 1.4 + OX, H / 1.17, "sun (no origin on y)")
    check_pos(figure, W / 3.8 + OX, design(0, 480)[1] + OY, "figure")
    check_pos(play, W / 1.4 + OX, H / 2.7 + OY, "play")
    check_pos(store, design(700, 70)[0] + OX, design(700, 70)[1] + OY, "store")
    check_pos(sound, design(600, 70)[0] + OX, design(600, 70)[1] + OY, "sound switch")
    for node in (bg, logo, figure, play, store, sound):
        sl.check_equal(node["scale"], [SX, SY], f"{node['texture']} scale")
    sl.check_equal(sun["scale"], [0.4, 0.4], "sun scale")

    # After 1.67 s the figure and the play button bob around targets without the
    # origin; the logo's targets carry it.
    last = sl.screen_layer(dumps[-1])["children"]
    sl.check_close(last[3]["pos"][0], W / 3.8, "figure x after bobbing", 0.01)
    sl.check_close(last[4]["pos"][0], W / 1.4, "play x after bobbing", 0.01)
    sl.check_close(last[1]["pos"][0], W / 1.4 + OX, "logo x after bobbing", 0.01)
    for i in (1, 3, 4):
        sl.check_equal(last[i]["actions"], 2 if i == 3 else 1, f"{last[i]['texture']} running actions")

    seen = [(d["frame"], sl.screen_layer(d)["children"][3]["texture"]) for d in dumps]
    sl.check_equal(seen, [(0, "f_001.png"), (12, "f_002.png"), (36, "f_001.png"), (60, "f_002.png"),
                          (78, "f_002.png"), (100, "f_001.png")], "figure pictures over time")


sl.main(run)
