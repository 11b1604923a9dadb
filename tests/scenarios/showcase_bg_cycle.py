"""Three presses of the background button: bg.png, dressbg.png, bg001.png again, on
the same sprite (place and scale kept)."""
import scenario_lib as sl
from menu_checks import showcase_layer


def run(t):
    seen = []
    for d in t.dumps():
        background = showcase_layer(sl.screen_layer(d))["children"][0]
        seen.append(background["texture"])
        sl.check_equal([background["pos"], background["scale"]], [[384, 512], [1, 1]], "background place and scale")
    sl.check_equal(seen, ["bg001.png", "bg.png", "dressbg.png", "bg001.png"], "background pictures")
    s = t.last_state()
    sl.check_equal([s["backgroundIndex"], s["screenStage"]], [0, 1], "backgroundIndex and stage")
    sl.check_equal(t.count("audio", "effect-play buttonup.mp3*"), 4, "clicks (the next arrow and three presses)")


sl.main(run)
