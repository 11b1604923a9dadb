"""keydown/keyup: the box shows only after the release."""
import scenario_lib as sl


def run(t):
    shown = [s["exitShowing"] for s in t.states()]
    sl.check_equal(shown, [0, 1, 1], "exitShowing after the press, the release, a press+release in one frame")


sl.main(run)
