"""After a return from the showcase the column arrows act on the stepped columnScroll
(dressup_stage_return.script)."""
import scenario_lib as sl
import dressup_view as dv


def check(trace):
    down, up = trace.states()
    d_down, d_up = (dv.Screen(d) for d in trace.dumps())
    sl.check_equal((down["columnScroll"], down["hairOpen"], down["hairScroll"], down["categoryPage"]), (2, 1, 0, 0),
                   "down arrow after the return")
    sl.check_equal((d_down.column(), d_down.arrows()), ([None] * 4, (255, 255, 255)),
                   "no hair row for block 2: bright side bar and arrows over an empty column")
    sl.check_equal((up["columnScroll"], up["hairScroll"], up["dressOpen"]), (1, 1, 0), "up arrow")
    sl.check_equal((d_up.column(), d_up.arrows()), (dv.block_cells("hair", 1), (255, 255, 100)), "hair 5 and 6")
    dv.check_outfit(d_up, {}, "arrows put nothing on")


if __name__ == "__main__":
    sl.main(check)
