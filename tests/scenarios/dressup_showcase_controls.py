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
        sl.check(abs(page["pos"][0] - s.w) < 0.01 and page["pos"][1] == 0, f"page {k} waits one width aside")
    # The bag button stays enabled, but off screen: the tap finds nothing of page 4.
    bag = s.pages[4]["children"][0]["children"][0]
    sl.check_equal((bag["texture"], bag["enabled"]), ("button_009.png", True), "bag button enabled")
    sl.check(bag["world"][0] >= s.w, "the bag button is off screen")
    sl.check(not inside(bag, dump, *BAG_TAP), "the tap point misses the bag button")
    entered, tapped = trace.states()
    sl.check_equal((entered["screenStage"], entered["categoryPage"]), (1, -1), "in the showcase")
    sl.check_equal({k: v for k, v in tapped.items() if k != "frame"}, {k: v for k, v in entered.items() if k != "frame"},
                   "the tap changes nothing")
    first, second = (trace.find("state", None, 0), trace.find("state", None, trace.find("state") + 1))
    between = trace.between(first, second)
    sl.check_equal([(l.channel, l.words) for l in between if l.channel in ("audio", "log", "host")],
                   [("log", "onTouchBegan x = 1693.329956, y = 346.840088")],
                   "no sound: the touch reaches only the screen's own listener, which finds nothing there")


if __name__ == "__main__":
    sl.main(check)
