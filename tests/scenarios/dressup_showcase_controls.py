"""The showcase on a screen wider than 1080 (dressup_showcase_controls.script)."""
import scenario_lib as sl
import dressup_view as dv

BAG_TAP = (1693.33, 2385.16)


def inside(node, dump, x, y):
    minx, miny, maxx, maxy = node["world"]
    y = dump["size"][1] - y
    return minx <= x <= maxx and miny <= y <= maxy


def check(trace):
    dump = trace.last_dump()
    s = dv.Screen(dump)
    for k, page in enumerate(s.pages):
        sl.check(abs(page["pos"][0] - 1080) < 0.01 and page["pos"][1] == 0, f"page {k} waits at (1080, 0)")
    # The tap lands on the bag button, the frontmost enabled item there.
    bag = s.pages[4]["children"][0]["children"][0]
    sl.check_equal((bag["texture"], bag["enabled"]), ("button_009.png", True), "bag button enabled")
    sl.check(inside(bag, dump, *BAG_TAP), "the tap point lies on the bag button")
    entered, tapped = trace.states()
    sl.check_equal((entered["screenStage"], entered["categoryPage"]), (1, -1), "in the showcase")
    sl.check_equal({k: v for k, v in tapped.items() if k != "frame"}, {k: v for k, v in entered.items() if k != "frame"},
                   "the bag button changes nothing")
    first, second = (trace.find("state", None, 0), trace.find("state", None, trace.find("state") + 1))
    sl.check(not [l for l in trace.between(first, second) if l.channel in ("audio", "log", "host")],
             "no sound, no log line, no touch for the layer")


if __name__ == "__main__":
    sl.main(check)
