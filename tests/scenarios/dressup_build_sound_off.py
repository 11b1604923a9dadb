"""Built with sound off (switched off on the title): both music items off, and the
build stops effects and music (keeping its data) once per panel, resuming nothing."""
import scenario_lib as sl
import dressup_view as dv


def check(trace):
    replace = trace.find("director", "replace MakeUpLayer flipx 2")
    pick = max(i for i, l in enumerate(trace.lines[:replace]) if l.channel == "log" and
               l.words.startswith("onTouchBegan"))
    audio = [l.words for l in trace.between(pick, replace) if l.channel == "audio"]
    sl.check_equal(audio, ["effects-stop", "music-stop keep-data"] * 2, "audio of the build with sound off")
    s = dv.Screen(trace.last_dump())
    sl.check_equal([i["texture"] for i in (s.menu_panel["children"][0], s.showcase_menu["children"][0])],
                   ["music_off.png"] * 2, "both music items off")
    sl.check_equal(trace.last_state()["screen"], "MakeUpLayer", "on the dress-up screen")
    dv.check_outfit(s, {}, "fresh outfit")


if __name__ == "__main__":
    sl.main(check)
