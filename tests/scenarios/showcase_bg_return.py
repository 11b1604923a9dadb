"""The background chosen survives leaving the showcase and coming back; the next
press continues the cycle."""
import scenario_lib as sl
from menu_checks import showcase_layer


def run(t):
    back, pressed = t.dumps()
    sl.check_equal(showcase_layer(sl.screen_layer(back))["children"][0]["texture"], "bg.png", "background on return")
    sl.check_equal(showcase_layer(sl.screen_layer(pressed))["children"][0]["texture"], "dressbg.png",
                   "background after the next press")
    s = t.last_state()
    sl.check_equal([s["backgroundIndex"], s["screenStage"]], [-1, 1], "backgroundIndex and stage")
    sl.check(not t.has("director", "replace*"), "the back arrow in the showcase stays on the screen")


sl.main(run)
