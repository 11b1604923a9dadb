"""Stage arrows (dressup_stage.script): what entering and leaving the showcase does to
the layers, the controls and the column, and what the column arrows do there."""
import scenario_lib as sl
import dressup_view as dv

EMPTY = [None] * 4


def close(a, b, what):
    sl.check(abs(a[0] - b[0]) < 0.01 and abs(a[1] - b[1]) < 0.01, f"{what}: expected {b}, got {a}")


def buttons_enabled(s):
    return [i["enabled"] for page in s.pages for i in page["children"][0]["children"]]


def drop(state):
    return {k: v for k, v in state.items() if k != "frame"}


def check(trace):
    entered, again, stepped, returned, down = trace.states()
    d_entered, d_stepped, d_returned, d_down = trace.dumps()

    sl.check_equal((entered["screenStage"], entered["categoryPage"], entered["columnScroll"]), (1, -1, 1), "showcase")
    sl.check_equal((entered["dressOpen"], entered["dressScroll"], entered["menuCollapsed"]), (1, 1, 1),
                   "column state kept, dressing panel folded")
    s = dv.Screen(d_entered)
    close(s.showcase["pos"], (0, 0), "showcase in")
    for k, page in enumerate(s.pages):
        close(page["pos"], (1080, 0), f"page {k} out")
    sl.check_equal(s.next["opacity"], 100, "next arrow dimmed")
    sl.check_equal([(i["opacity"], i["enabled"]) for i in (s.next_page, s.prev_page)], [(0, False)] * 2, "page arrows")
    sl.check_equal(buttons_enabled(s), [False] * 8 + [True] * 2, "category buttons of pages 0..3 disabled")
    sl.check_equal([i["enabled"] for i in s.menu_panel["children"]], [False, False, True, True], "dressing panel")
    sl.check_equal((s.column(), s.arrows()), (EMPTY, (0, 0, 0)), "column parked and hidden")

    sl.check_equal(drop(again), drop(entered), "a second next arrow changes nothing")
    sl.check_equal(drop(stepped), {**drop(entered), "columnScroll": 2}, "showcase down arrow: columnScroll only")
    s = dv.Screen(d_stepped)
    sl.check_equal((s.column(), s.arrows()), (EMPTY, (0, 0, 0)), "nothing shows in the showcase")

    sl.check_equal((returned["screenStage"], returned["categoryPage"], returned["columnScroll"]), (0, 0, 2),
                   "back in the dressing stage")
    sl.check_equal(returned["showcaseMenuCollapsed"], 1, "showcase panel folded")
    s = dv.Screen(d_returned)
    close(s.showcase["pos"], (1080, 0), "showcase out to 1080")
    close(s.pages[0]["pos"], (0, 0), "page 0 in")
    for k, page in enumerate(s.pages[1:], 1):
        close(page["pos"], (1080, 0), f"page {k} out")
    sl.check_equal(s.next["opacity"], 255, "next arrow bright")
    sl.check_equal([(i["opacity"], i["enabled"]) for i in (s.next_page, s.prev_page)], [(255, True), (100, True)],
                   "page arrows")
    sl.check_equal(buttons_enabled(s), [True] * 10, "category buttons enabled")
    sl.check_equal([i["enabled"] for i in s.showcase_menu["children"]], [False, False, True, True], "showcase panel")
    sl.check_equal((s.column(), s.arrows()), (EMPTY, (0, 0, 0)), "column empty after the return")

    sl.check_equal((down["columnScroll"], down["dressScroll"], down["hairOpen"]), (3, 3, 0), "down arrow on page 0")
    s = dv.Screen(d_down)
    sl.check_equal(s.column(), dv.block_cells("dress", 3), "dress block 3")
    sl.check_equal(s.arrows(), (255, 255, 100), "brightened, then the bottom row dims the down arrow")
    dv.check_outfit(s, {}, "stage changes put nothing on")


if __name__ == "__main__":
    sl.main(check)
