"""Column arrows step by step (see dressup_column.script): after each step the cells,
the opacities of side bar / up arrow / down arrow, and the column state."""
import scenario_lib as sl
import dressup_view as dv

H, D = "hair", "dress"
# (step, cells, (side bar, up, down), state)
STEPS = [
    ("hair button", dv.block_cells(H, 0), (255, 100, 255), dict(columnScroll=0, hairOpen=1, dressOpen=0, hairScroll=0)),
    ("down 1", dv.block_cells(H, 1), (255, 255, 100), dict(columnScroll=1, hairOpen=1, dressOpen=0, hairScroll=1)),
    # no hair row for block 2: brighter arrows over the same content
    ("down 2", dv.block_cells(H, 1), (255, 255, 255), dict(columnScroll=2, hairScroll=1)),
    ("up 1", dv.block_cells(H, 1), (255, 255, 100), dict(columnScroll=1, hairScroll=1)),
    ("up 2", dv.block_cells(H, 0), (255, 100, 255), dict(columnScroll=0, hairScroll=0)),
    ("up at 0", dv.block_cells(H, 0), (255, 100, 255), dict(columnScroll=0, hairScroll=0)),
    ("dress button", dv.block_cells(D, 0), (255, 100, 255), dict(columnScroll=0, dressOpen=1, hairOpen=0, hairScroll=0)),
    ("dress down 1", dv.block_cells(D, 1), (255, 255, 255), dict(columnScroll=1, dressScroll=1)),
    ("dress down 2", dv.block_cells(D, 2), (255, 255, 255), dict(columnScroll=2, dressScroll=2)),
    ("dress down 3", dv.block_cells(D, 3), (255, 255, 100), dict(columnScroll=3, dressScroll=3)),
    ("dress down 4", dv.block_cells(D, 3), (255, 255, 100), dict(columnScroll=3, dressScroll=3)),
    ("dress up 1", dv.block_cells(D, 2), (255, 255, 255), dict(columnScroll=2, dressScroll=2, hairOpen=0)),
    # reopening a category after paging its column starts it at block 0 again
    ("dress again at block 2", dv.block_cells(D, 0), (255, 100, 255), dict(columnScroll=0, dressOpen=1, dressScroll=0)),
    ("hair", dv.block_cells(H, 0), (255, 100, 255), dict(columnScroll=0, hairOpen=1, dressOpen=0, hairScroll=0)),
    ("hair down 1", dv.block_cells(H, 1), (255, 255, 100), dict(columnScroll=1, hairScroll=1)),
    ("dress", dv.block_cells(D, 0), (255, 100, 255), dict(columnScroll=0, dressOpen=1, hairOpen=0, dressScroll=0)),
    ("hair again after its block 1", dv.block_cells(H, 0), (255, 100, 255),
     dict(columnScroll=0, hairOpen=1, dressOpen=0, hairScroll=0)),
]


def check(trace):
    dumps, states = trace.dumps(), trace.states()
    sl.check_equal(len(dumps), len(STEPS), "one dump per step")
    for (name, cells, arrows, fields), dump, state in zip(STEPS, dumps, states):
        s = dv.Screen(dump)
        sl.check_equal(s.column(), cells, f"{name}: cells")
        sl.check_equal(s.arrows(), arrows, f"{name}: side bar, up, down")
        for key, value in fields.items():
            sl.check_equal(state[key], value, f"{name}: {key}")
        sl.check_equal(state["categoryPage"], 0, f"{name}: page")
        dv.check_outfit(s, {}, f"{name}: arrows put nothing on")


if __name__ == "__main__":
    sl.main(check)
