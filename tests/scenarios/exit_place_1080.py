"""The exit dialog's design places at 1080x1920, and its Exit hit there."""
import scenario_lib as sl
from exit_place_768 import check_places


def run(t):
    check_places(t, 1080, 1920)
    sl.check(t.has("director", "end"), "Exit at its design place ends the app")


sl.main(run)
