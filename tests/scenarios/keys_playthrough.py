import difflib
import os

import scenario_lib as sl

CATEGORY_SOUNDS = 10  # every category button once


def check(t):
    with open(os.path.splitext(os.path.abspath(__file__))[0] + ".taps") as f:
        taps = f.read()
    status, trace, err = sl.run(taps)
    sl.check_equal(status, 0, f"exit status of the run by taps ({err.strip()})")
    if trace != t.text:
        diff = "\n".join(difflib.unified_diff(trace.splitlines(), t.text.splitlines(), "by taps", "by keys",
                                              lineterm="", n=2))
        raise sl.CheckFailed(f"the play-through by keys differs from the one by taps:\n{diff[:4000]}")
    # The route itself: title, selection, model 2, every category, a garment, the
    # showcase, a background, home.
    scenes = [l.words for l in t.channel("director") if l.words.startswith(("run", "replace"))]
    sl.check_equal(scenes, ["run HelloWorld", "replace Selection flipx 1", "replace MakeUpLayer flipx 2",
                            "replace HelloWorld fade 0.5"], "scene changes")
    sl.check_equal(t.count("audio", "effect-play buttondown.wav loop=0 pitch=1 pan=0 gain=1"), CATEGORY_SOUNDS,
                   "category button sounds")
    sl.check(t.has("texture", "load bag_003.png"), "the bag of the fourth cell is put on")
    states = [l.words for l in t.channel("state")]
    sl.check(len(states) == 1 and "screenStage=1 backgroundIndex=1" in states[0],
             f"on the showcase, the background button changed its background: {states}")


sl.main(check)
