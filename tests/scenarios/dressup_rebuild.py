"""Two dress-up screens built one after the other start alike (dressup_rebuild.script)."""
import scenario_lib as sl


def check(trace):
    sl.check_order(trace, ("director", "replace Selection flipx 1"), ("director", "replace MakeUpLayer flipx 2"))
    sl.check(trace.has("audio", "effect-play female_zuvy_goodpick_ovox.mp3*"), "dress 2 was put on")
    sl.check(trace.has("texture", "load bg.png"), "the showcase background was changed")
    first, second = trace.dumps()
    for dump in (first, second):
        sl.check_equal((dump["screen"], dump["transition"]), ("MakeUpLayer", False), "a settled dress-up screen")
    sl.check_equal(sl.screen_layer(second), sl.screen_layer(first), "the rebuilt screen's tree")
    a, b = trace.states()
    sl.check_equal({k: v for k, v in b.items() if k != "frame"}, {k: v for k, v in a.items() if k != "frame"},
                   "the rebuilt screen's state")


if __name__ == "__main__":
    sl.main(check)
