"""The showcase's home dialog sits in the showcase layer; No closes it, Yes leaves
for the title with the click after the request."""
import scenario_lib as sl
from menu_checks import check_home_no, showcase_layer, home_dialogs


def run(t):
    check_home_no(t, showcase_layer)
    for d in t.dumps():
        sl.check_equal(home_dialogs(sl.screen_layer(d)), [], "no home dialog on the dressing stage")
    sl.check_order(t, ("director", "replace HelloWorld fade 0.5"),
                   ("audio", "effect-play buttonup.mp3 loop=0 pitch=1 pan=0 gain=1"))
    sl.check_equal(t.last_state()["screen"], "HelloWorld", "screen after Yes")


sl.main(run)
