"""A tap inside two overlapping model pictures runs both picks in model order: two
heart bursts, two dress-up screens asked for; the later (model 2) is shown."""
import scenario_lib as sl


def inside(node, x, y):
    minx, miny, maxx, maxy = node["world"]
    return minx <= x <= maxx and miny <= y <= maxy


def run(t):
    before, at_tap, after = t.dumps()
    layer = sl.screen_layer(before)
    one = sl.find_one(layer, texture="sel_01.png")
    two = sl.find_one(layer, texture="sel_02.png")
    # The tap at view (300, 524) is engine (300, 500).
    sl.check(inside(one, 300, 500) and inside(two, 300, 500), "the tap point lies in both pictures")

    touch = t.find("log", "onTouchBegan x = 300.000000, y = 500.000000")
    sl.check(touch >= 0, "the tap is logged")
    sl.check_equal(t.count("audio", "effect-play start.wav loop=0 pitch=1 pan=0 gain=1"), 2, "start.wav plays")
    sl.check_equal(t.count("director", "replace MakeUpLayer flipx 2"), 2, "dress-up screens asked for")

    hearts = sl.find(at_tap["outgoing"]["children"][0], type="Particles")
    sl.check_equal([h["pos"] for h in hearts], [[180, 605], [400, 550]], "heart bursts, model 1 first")

    sl.check_equal(after["screen"], "MakeUpLayer", "screen after the flip")
    pictures = [n["texture"] for n in sl.walk(sl.screen_layer(after)) if (n["texture"] or "").startswith("model_")]
    sl.check_equal(pictures, ["model_standing_002.png"] * 2, "the later pick is the one shown")


sl.main(run)
