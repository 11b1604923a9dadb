"""The dressing stage's home dialog: one at a time, No closes it, home reopens."""
import scenario_lib as sl
from menu_checks import check_home_no


def run(t):
    check_home_no(t, lambda layer: layer)
    sl.check(not t.has("director", "replace*"), "No stays on the screen")
    # The unfold click, three home presses and No.
    sl.check_equal(t.count("audio", "effect-play buttonup.mp3*"), 5, "clicks")


sl.main(run)
