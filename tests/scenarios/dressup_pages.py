"""Page arrows at both ends (dressup_pages.script, 1080x1920)."""
import scenario_lib as sl
import dressup_view as dv


def close(a, b, what):
    sl.check(abs(a[0] - b[0]) < 0.01 and abs(a[1] - b[1]) < 0.01, f"{what}: expected {b}, got {a}")


def check(trace):
    states = trace.states()
    sl.check_equal([s["categoryPage"] for s in states], [0, 1, 4, 4, 3], "pages")
    # Previous on page 0: no sound, no log line, no touch for the layer.
    first = trace.find("state")
    sl.check(not [l for l in trace.lines[:first] if l.frame >= 2 and l.channel in ("audio", "log")],
             "the previous arrow on page 0 does nothing")
    # The dress button of the page sliding away is ignored.
    sl.check(not trace.has("log", "onTouchBegan*"), "every tap landed on a menu item")
    sl.check_equal((states[1]["dressOpen"], states[1]["hairOpen"]), (1, 1), "a button off its page does nothing")
    # Next on page 4: "Value=5", no sound, the page stays.
    five = trace.find("log", "Value=5")
    after = trace.find("state", None, five)
    sl.check(not [l for l in trace.between(five, after) if l.channel == "audio"], "no sound past the last page")

    at4, past4, at3 = (dv.Screen(d) for d in trace.dumps())
    for name, s in (("page 4", at4), ("past page 4", past4)):
        close(s.pages[4]["pos"], (0, 0), f"{name}: page 4 in")
        close(s.pages[3]["pos"], (-1080, 0), f"{name}: page 3 out to the left")
        sl.check_equal((s.next_page["opacity"], s.prev_page["opacity"]), (100, 255), f"{name}: page arrows")
    close(at3.pages[3]["pos"], (0, 0), "back to page 3")
    close(at3.pages[4]["pos"], (1080, 0), "page 4 out to 1080, not one width")
    sl.check_equal((at3.next_page["opacity"], at3.prev_page["opacity"]), (255, 255), "page arrows on page 3")


if __name__ == "__main__":
    sl.main(check)
