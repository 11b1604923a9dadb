"""A title built with sound off: off picture, effects and music stopped, no music started."""
import scenario_lib as sl


def run(t):
    back = t.find("director", "replace HelloWorld fade 0.5")
    sl.check(back >= 0, "Exit on the selection fades to the title")
    # The new title is built just before the fade is asked for: from its hideAd on.
    build = max(i for i in range(back) if t.lines[i].channel == "host" and t.lines[i].words == "hideAd")
    audio = [l.words for l in t.lines[build:] if l.channel == "audio"]
    sl.check_equal(audio[:2], ["effects-stop", "music-stop keep-data"], "audio of the title build with sound off")
    sl.check(not any(w.startswith("music-play") or w.startswith("music-resume") for w in audio),
             "no music after the title is built with sound off")
    d = t.last_dump()
    sl.check_equal(d["screen"], "HelloWorld", "screen")
    layer = sl.screen_layer(d)
    sl.find_one(layer, texture="music_def_off.png")
    sl.check_equal(len(sl.find(layer, texture="music_def_on.png")), 0, "on pictures")
    sl.check_equal(t.last_state()["MUSIC"], 0, "MUSIC")


sl.main(run)
