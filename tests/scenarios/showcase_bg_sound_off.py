"""With sound off the background button still steps bg.png, dressbg.png, bg001.png
and plays nothing."""
import scenario_lib as sl
from menu_checks import showcase_layer


def run(t):
    off = t.find("audio", "effects-volume 0")
    sl.check(off >= 0, "the music item switched sound off")
    seen = [showcase_layer(sl.screen_layer(d))["children"][0]["texture"] for d in t.dumps()]
    sl.check_equal(seen, ["bg.png", "dressbg.png", "bg001.png"], "background pictures")
    sl.check_equal([l.words for l in t.lines[off:] if l.words.startswith("effect-play")], [], "effects after sound off")
    s = t.last_state()
    sl.check_equal([s["backgroundIndex"], s["screenStage"]], [0, 1], "backgroundIndex and stage")


sl.main(run)
