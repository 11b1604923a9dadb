"""Each model picked in turn: `model` set before the dress-up screen is built, her
hearts at her point (design space), start.wav only with sound on, a 2 s flip, and
the new dress-up screen shows her on both stages."""
import scenario_lib as sl

# model: (tap point in view coordinates at 768x1024, hearts design point)
PICKS = {1: ((180, 524), (180, 605)), 2: ((420, 594), (400, 550)), 3: ((650, 524), (620, 605))}


def check_picks(t, sound_on):
    dumps = t.dumps()
    sl.check_equal(t.count("director", "replace MakeUpLayer flipx 2"), 3, "one flip per pick")
    sl.check_equal(len(dumps), 6, "dumps (one at each tap, one after each flip)")
    at = 0
    for n, (model, ((x, y), (hx, hy))) in enumerate(PICKS.items()):
        touch = t.find("log", f"onTouchBegan x = {x:.6f}, y = {1024 - y:.6f}", at)
        sl.check(touch >= 0, f"the tap on model {model} is logged")
        replace = t.find("director", "replace MakeUpLayer flipx 2", touch)
        sl.check(replace >= 0, f"model {model}: the dress-up screen is flipped in over 2 s")
        between = t.between(touch, replace)
        effects = [l.words for l in between if l.channel == "audio" and l.words.startswith("effect-play")]
        sl.check_equal(effects, ["effect-play start.wav loop=0 pitch=1 pan=0 gain=1"] if sound_on else [],
                       f"model {model}: effects")

        picked, shown = dumps[2 * n], dumps[2 * n + 1]
        # The tap's dump is taken as the flip starts: the selection is the outgoing scene.
        sl.check(picked["transition"], f"model {model}: the flip runs after the tap")
        selection = picked["outgoing"]["children"][0]
        hearts = sl.find(selection, type="Particles")
        sl.check_equal(len(hearts), 1, f"model {model}: heart bursts")
        sl.check_equal(hearts[0]["pos"], [hx, hy], f"model {model}: hearts position")

        sl.check_equal(shown["screen"], "MakeUpLayer", f"model {model}: screen after the flip")
        sl.check_equal(shown["transition"], False, f"model {model}: the flip is over")
        layer = sl.screen_layer(shown)
        pictures = [node["texture"] for node in sl.walk(layer) if (node["texture"] or "").startswith("model_standing")]
        sl.check_equal(pictures, [f"model_standing_00{model}.png"] * 2, f"model {model}: the model on both stages")
        at = replace + 1


if __name__ == "__main__":
    sl.main(lambda t: check_picks(t, True))
