"""Selection at 1080x1920 with origin (10, 20): background and the three models
at design + origin, scaled by the screen; after bobbing each model stands at its
jump target's x without the origin; the hearts of a pick carry no origin."""
import scenario_lib as sl

W, H, OX, OY = 1080, 1920, 10, 20
SX, SY = W / 768, H / 1024
MODELS = [("sel_01.png", 180, 500), ("sel_02.png", 420, 430), ("sel_03.png", 650, 500)]


def run(t):
    built, bobbed, picked = t.dumps()
    kids = sl.screen_layer(built)["children"]
    sl.check_equal([c["texture"] for c in kids], ["bg_select.png"] + [m[0] for m in MODELS], "children in order")
    sl.check_equal(kids[0]["pos"], [W / 2 + OX, H / 2 + OY], "background place")
    for node, (name, x, y) in zip(kids[1:], MODELS):
        sl.check_close(node["pos"][0], x * SX + OX, f"{name} x", 0.01)
        sl.check_close(node["pos"][1], y * SY + OY, f"{name} y", 0.01)
    for node in kids:
        sl.check_equal([node["scale"], node["z"]], [[SX, SY], 0], f"{node['texture']} scale and z")

    for node, (name, x, _) in zip(sl.screen_layer(bobbed)["children"][1:], MODELS):
        sl.check_close(node["pos"][0], x * SX, f"{name} x after bobbing", 0.01)
        sl.check_equal(node["actions"], 1, f"{name} running actions")

    touch = t.find("log", "onTouchBegan x = 914.000000, y = 950.000000")
    sl.check(touch >= 0, "the tap on model 3 is logged")
    hearts = sl.find(picked["outgoing"]["children"][0], type="Particles")
    sl.check_equal(len(hearts), 1, "heart bursts")
    sl.check_close(hearts[0]["pos"][0], 620 * SX, "hearts x", 0.01)
    sl.check_close(hearts[0]["pos"][1], 605 * SY, "hearts y", 0.01)
    sl.check_equal(hearts[0]["scale"], [1, 1], "hearts are not scaled")


sl.main(run)
