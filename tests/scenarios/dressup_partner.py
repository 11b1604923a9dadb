"""Partners and closing lists (see dressup_partner.script)."""
import scenario_lib as sl
import dressup_view as dv

EMPTY = [None] * 4
# (step, cells or None for "no dump", page, flags)
STEPS = [
    ("dress", dv.block_cells("dress", 0), 0, dict(dressOpen=1, hairOpen=0)),
    ("hair clears dress", dv.block_cells("hair", 0), 0, dict(dressOpen=0, hairOpen=1)),
    ("dress again", None, 0, dict(dressOpen=1, hairOpen=0)),
    ("page 1 keeps the flags", EMPTY, 1, dict(dressOpen=1, hairOpen=0, upOpen=0, skirtOpen=0)),
    ("back on page 0", EMPTY, 0, dict(dressOpen=1, hairOpen=0)),
    ("tiara closes dress, hair, belt", dv.block_cells("tiara", 0), 2,
     dict(tiaraOpen=1, dressOpen=0, hairOpen=0, beltOpen=0, upOpen=0, skirtOpen=0, necklaceOpen=1, wingOpen=1,
          bagOpen=1, shoeOpen=1)),
    ("belt closes tiara", dv.block_cells("belt", 0), 2, dict(beltOpen=1, tiaraOpen=0, dressOpen=0, hairOpen=0)),
]


def check(trace):
    states, dumps = trace.states(), iter(trace.dumps())
    sl.check_equal(len(states), len(STEPS), "one state per step")
    for (name, cells, page, flags), state in zip(STEPS, states):
        sl.check_equal(state["categoryPage"], page, f"{name}: page")
        sl.check_equal(state["columnScroll"], 0, f"{name}: column scroll")
        for key, value in flags.items():
            sl.check_equal(state[key], value, f"{name}: {key}")
        if cells is None:
            continue
        s = dv.Screen(next(dumps))
        sl.check_equal(s.column(), cells, f"{name}: cells")
        if cells == EMPTY:
            sl.check_equal(s.arrows(), (0, 0, 0), f"{name}: side bar and arrows hidden")
            sl.check_equal(s.prev_page["opacity"], 100 if page == 0 else 255, f"{name}: previous-page arrow")
        else:
            sl.check_equal(s.arrows(), (255, 100, 255), f"{name}: side bar and arrows")


if __name__ == "__main__":
    sl.main(check)
