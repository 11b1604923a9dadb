"""The dressing stage's touch switch (ClickedSound): off stops effects and music
(data kept); on resumes both, starts back-on-track.mp3 looped and clicks. It runs
at the next action update, after the touch, and never sets a volume."""
import scenario_lib as sl
from menu_checks import item

OFF = ["effects-stop", "music-stop keep-data"]
ON = ["effects-resume", "music-resume", "music-play back-on-track.mp3 loop=1",
      "effect-play buttonup.mp3 loop=0 pitch=1 pan=0 gain=1"]


def run(t):
    fold = t.find("log", "tag=0")
    sl.check(fold >= 0, "the panel is folded")
    touches = [i for i in range(fold, len(t.lines)) if t.lines[i].words.startswith("onTouchBegan x = 160.000000")]
    sl.check_equal(len(touches), 2, "touches on the sliding music item")
    for n, (touch, want) in enumerate(zip(touches, (OFF, ON))):
        end = touches[n + 1] if n == 0 else len(t.lines)
        audio = [l for l in t.lines[touch:end] if l.channel == "audio"]
        sl.check_equal([l.words for l in audio], want, f"audio of touch {n + 1}")
        sl.check(audio[0].frame > t.lines[touch].frame, f"touch {n + 1}: the switch runs after the touch's frame")
    sl.check(not t.has("audio", "effects-volume*"), "no volume set")
    sl.check_equal(t.count("log", "tag=*"), 2, "panel presses (the unfold and the fold only)")
    pictures = [item(sl.screen_layer(d), 2)["texture"] for d in t.dumps()]
    sl.check_equal(pictures, ["music_off.png", "music_on.png"], "music item pictures")


sl.main(run)
