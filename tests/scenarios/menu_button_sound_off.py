"""The menu button with sound off: music_off.png, no click, the panel still folds and unfolds."""
import scenario_lib as sl
from menu_checks import item


def run(t):
    off = t.find("audio", "effects-volume 0")
    sl.check(off >= 0, "the music item switched sound off")
    effects = [l for l in t.lines[off:] if l.channel == "audio" and l.words.startswith("effect-play")]
    sl.check_equal(effects, [], "effects after sound off")
    logs = [l.words for l in t.lines[off:] if l.channel == "log" and l.words.startswith("tag=")]
    sl.check_equal(logs, ["tag=0", "tag=1"], "the panel flag logged by fold, then unfold")

    folded, unfolded = t.dumps()
    s1, s2 = t.states()
    sl.check_equal([s1["menuCollapsed"], s2["menuCollapsed"]], [1, 0], "menuCollapsed")
    for d, where, enabled in ((folded, {2: [60, 850], 3: [60, 850]}, False),
                              (unfolded, {2: [160, 850], 3: [260, 850]}, True)):
        layer = sl.screen_layer(d)
        music = item(layer, 2)
        sl.check_equal(music["texture"], "music_off.png", "music item picture")
        for tag, pos in where.items():
            sl.check_equal(item(layer, tag)["pos"], pos, f"item {tag} place")
            sl.check_equal(item(layer, tag)["enabled"], enabled, f"item {tag} enabled")
        sl.check_equal([item(layer, 6)["pos"], item(layer, 6)["enabled"]], [[60, 750], True], "store item")


sl.main(run)
