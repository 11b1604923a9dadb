"""Not now on the dress-up screen; the menu panel beneath still unfolds."""
import scenario_lib as sl
from exit_checks import check_not_now


def run(t):
    check_not_now(t, sl.screen_layer)
    sl.check_order(t, ("log", "tag=1"))
    sl.check(not t.has("director", "replace*"), "Not now does not leave")


sl.main(run)
