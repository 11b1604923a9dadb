"""Not now on the selection screen; a model tap beneath still picks."""
import scenario_lib as sl
from exit_checks import check_not_now


def run(t):
    check_not_now(t, sl.screen_layer)
    sl.check_equal(t.states()[0]["exitShowing"], 0, "exitShowing after Not now")
    sl.check_order(t, ("log", "onTouchBegan x = 650.000000, y = 500.000000"),
                   ("audio", "effect-play start.wav loop=0 pitch=1 pan=0 gain=1"),
                   ("director", "replace MakeUpLayer flipx 2"))
    sl.check_equal(t.last_state()["screen"], "MakeUpLayer", "screen after the pick")
    sl.check(not t.has("director", "replace HelloWorld*"), "Not now does not leave")


sl.main(run)
