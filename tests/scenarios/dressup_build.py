"""The freshly built dress-up screen: drawing order, outfit on both stages, parked
thumbnails, waiting layers, folded panels, initial state. The script's own run is
768x1024 with model 1; the table below runs the same checks on other screens."""
import sys

import scenario_lib as sl
import dressup_view as dv

SCRIPT = "frames 1\ndump -\nstate\n"
# (runner arguments, size, origin, model); a model outside 1..3 is a game test, since
# the runner refuses one.
CASES = [
    (["--size", "720x1280", "--origin", "5,7", "--model", "2"], (720, 1280), (5, 7), 2),
    (["--size", "1080x1920", "--model", "3"], (1080, 1920), (0, 0), 3),
]
INITIAL_STATE = {
    "categoryPage": 0, "columnScroll": 0, "screenStage": 0, "backgroundIndex": 0, "menuCollapsed": 1,
    "showcaseMenuCollapsed": 1, "upOpen": 0, "skirtOpen": 0,
    **{f"{name}Open": 1 for name in ("dress", "hair", "tiara", "belt", "necklace", "wing", "bag", "shoe")},
    **{f"{name}Scroll": 0 for name, _ in dv.CATEGORIES},
}
DESIGN_POINTS = {
    "wings": (350, 630), "shoes": (347, 270), "dress": (333, 427), "dress overlay": (333, 427),
    "skirt": (393, 437), "top": (382, 633), "belt": (402, 430), "necklace": (410, 670), "hair": (417, 710),
    "hair overlay": (417, 710), "tiara": (350, 825), "bag": (387, 485),
}


def close(a, b, what):
    sl.check(abs(a[0] - b[0]) < 0.01 and abs(a[1] - b[1]) < 0.01, f"{what}: expected {b}, got {a}")


def check_screen(dump, state, size, origin, model):
    sl.check_equal(tuple(dump["size"]), size, "screen size")
    s = dv.Screen(dump)
    w, h = size
    ox, oy = origin
    scale = [w / 768, h / 1024]

    # Drawing order, back to front.
    kids = s.layer["children"]
    textures = [k["texture"] for k in kids]
    model_pic = [f"model_standing_00{model}.png"] if 1 <= model <= 3 else []
    expected = (["background.png", "wing_hidden_2.png"] + model_pic +
                [dv.DEFAULT_OUTFIT[p][0] for p in dv.PAIRS[1:]] + ["bench.png", "side_bar.png"])
    sl.check_equal(textures[:len(expected)], expected, "dressing stage, back to front")
    types = [k["type"] for k in kids[len(expected):len(expected) + 7]]
    sl.check_equal(types, ["Menu"] + ["Layer"] * 6, "menu panel, five pages, showcase")
    thumbs = [k["texture"] for k in kids[len(expected) + 7:len(expected) + 7 + 98]]
    sl.check_equal(thumbs, [t for name, _ in dv.CATEGORIES for t in dv.THUMBS[name]], "the 98 thumbnails")
    tail = kids[len(expected) + 7 + 98:]
    sl.check_equal([(k["type"], k["texture"], k["z"]) for k in tail],
                   [("Sprite", "next.png", 1000), ("Sprite", "back.png", 1000), ("Menu", None, 1000),
                    ("Sprite", "up_btn.png", 1000), ("Sprite", "down_btn.png", 1000)], "the front row")
    sl.check(all(k["z"] == 0 for k in kids[:-5]), "everything else at z 0")
    sl.check(not dv.find_particles(dump), "no emitter yet")

    # Model and outfit on both stages.
    if model_pic:
        for m in (s.model, s.showcase_model):
            sl.check_equal(m["texture"], model_pic[0], "model picture")
            close(m["pos"], (w / 2 + ox, h / 1024 * 530 + oy), "model position")
    else:
        sl.check(s.model is None and s.showcase_model is None, "no model sprite on either stage")
        sl.check(not [n for n in sl.walk(dump["root"]) if dv.is_model(n)], "no model picture anywhere")
    dv.check_outfit(s, {}, "fresh outfit")
    for name in dv.PAIRS:
        x, y = DESIGN_POINTS[name]
        close(s.dressing[name]["pos"], s.design(x, y), f"{name} position")
        extra = (ox, oy) if name in ("hair", "hair overlay") else (0, 0)
        close(s.showcase_pairs[name]["pos"], (w / 768 * x + extra[0], h / 1024 * y + extra[1]),
              f"showcase {name} position")
    for node in sl.walk(s.layer):
        if node["type"] in ("Sprite", "MenuItem") and node is not s.layer:
            close(node["scale"], scale, f"scale of {node['texture']}")

    # Column, arrows, pages, showcase.
    sl.check_equal(s.column(), [None] * 4, "no thumbnail in the column")
    sl.check(all(t["pos"] == dv.PARK for ts in s.thumbs.values() for t in ts), "every thumbnail parked")
    sl.check_equal(s.arrows(), (0, 0, 0), "side bar and column arrows hidden")
    sl.check_equal((s.next["opacity"], s.back["opacity"]), (255, 255), "stage arrows")
    sl.check_equal([(i["texture"], i["opacity"], i["enabled"]) for i in (s.next_page, s.prev_page)],
                   [("next2.png", 255, True), ("back2.png", 100, True)], "page arrows")
    away = w / 1080 * 1080
    sl.check_equal(s.pages[0]["pos"], [0, 0], "page 0 on screen")
    for k, page in enumerate(s.pages[1:] + [s.showcase], 1):
        close(page["pos"], (away, 0), f"layer {k} one width to the right")
    for k, page in enumerate(s.pages):
        menus = page["children"]
        sl.check_equal([(m["type"], m["z"]) for m in menus], [("Menu", 10)], f"page {k} holds one menu")
        items = menus[0]["children"]
        sl.check_equal([i["texture"] for i in items], [f"button_{2 * k + 1:03d}.png", f"button_{2 * k + 2:03d}.png"],
                       f"page {k} buttons")
        close(items[0]["pos"], s.design(230, 130), "left button")
        close(items[1]["pos"], s.design(530, 130), "right button")

    sc = s.showcase["children"]
    sl.check(all(n["z"] == 10 for n in sc), "showcase children at z 10")
    sl.check_equal(sc[0]["texture"], "bg001.png", "showcase background")
    sl.check_equal([i["texture"] for i in s.background_menu["children"]], ["button.png"], "background button")

    # Both panels folded.
    for menu, tags in ((s.menu_panel, [2, 3, 6, 1]), (s.showcase_menu, [22, 23, 26, 21])):
        items = menu["children"]
        sl.check_equal([i["tag"] for i in items], tags, "panel items in order")
        sl.check_equal([i["texture"] for i in items], ["music_on.png", "home.png", "store_popup.png", "menu.png"],
                       "panel pictures")
        sl.check_equal([i["enabled"] for i in items], [False, False, True, True], "folded panel")
        for i in items:
            close(i["pos"], s.design(60, 750 if i["texture"] == "store_popup.png" else 850), "folded item")

    for key, value in INITIAL_STATE.items():
        sl.check_equal(state.get(key), value, f"initial {key}")
    sl.check_equal(state["screen"], "MakeUpLayer", "state screen")


def check_build_audio(trace):
    run = trace.find("director", "run MakeUpLayer")
    sl.check(run >= 0, "the dress-up screen runs")
    audio = [l.words for l in trace.lines[:run] if l.channel == "audio"]
    sl.check_equal(audio[-4:], ["music-resume", "effects-resume"] * 2, "the sound step, twice")


def check(trace):
    check_screen(trace.last_dump(), trace.last_state(), (768, 1024), (0, 0), 1)
    check_build_audio(trace)
    for args, size, origin, model in CASES:
        other = dv.run(SCRIPT, ["--start", "dressup", *args])
        try:
            check_screen(other.last_dump(), other.last_state(), size, origin, model)
            check_build_audio(other)
        except sl.CheckFailed as e:
            raise sl.CheckFailed(f"{' '.join(args)}: {e}")


if __name__ == "__main__":
    sl.main(check)
