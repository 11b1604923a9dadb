"""A tap in the band where the store button and the sound switch overlap runs both."""
import scenario_lib as sl


def run(t):
    touch = t.find("log", "onTouchBegan x = 650.000000, y = 70.000000")
    sl.check(touch >= 0, "the tap is logged")
    sl.check_order(t, ("log", "onTouchBegan x = 650.000000, y = 70.000000"),
                   ("audio", "effect-play buttonup.mp3 loop=0 pitch=1 pan=0 gain=1"),
                   ("host", "showMoreApps https://play.google.com/store/search?q=pub:Pink%20Wardrobe%20Games&c=apps"),
                   ("audio", "effects-stop"), ("audio", "music-stop keep-data"))
    s = t.last_state()
    sl.check_equal(s["MUSIC"], 0, "MUSIC after the sound switch")
    sl.check_equal(s["sound"], "music_def_off.png", "sound switch picture")


sl.main(run)
