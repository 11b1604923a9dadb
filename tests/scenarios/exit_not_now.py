"""Not now hides the box; a second back key while it shows builds nothing; the screen
beneath still answers (title: play; selection: a model; dress-up: the menu panel); on the
title a back key after Not now opens a fresh box."""
import scenario_lib as sl
from exit_checks import check_not_now, dialogs, shown


def title(t):
    ds = check_not_now(t, sl.screen_layer)
    sl.check_equal(t.states()[0]["exitShowing"], 0, "exitShowing after Not now")
    again = dialogs(sl.screen_layer(ds[2]))
    sl.check_equal([shown(d) for d in again], [False, True], "a hidden box does not stop a new one")
    sl.check_order(t, ("log", "onTouchBegan x = 549.000000, y = 379.000000"),
                   ("audio", "effect-play start.wav loop=0 pitch=1 pan=0 gain=1"),
                   ("host", "loadAdmob"), ("director", "replace Selection flipx 1"))
    sl.check(not t.has("director", "end"), "Not now does not end the app")


def selection(t):
    check_not_now(t, sl.screen_layer)
    sl.check_equal(t.states()[0]["exitShowing"], 0, "exitShowing after Not now")
    sl.check_order(t, ("log", "onTouchBegan x = 650.000000, y = 500.000000"),
                   ("audio", "effect-play start.wav loop=0 pitch=1 pan=0 gain=1"),
                   ("director", "replace MakeUpLayer flipx 2"))
    sl.check_equal(t.last_state()["screen"], "MakeUpLayer", "screen after the pick")
    sl.check(not t.has("director", "replace HelloWorld*"), "Not now does not leave")


def dressup(t):
    check_not_now(t, sl.screen_layer)
    sl.check_order(t, ("log", "tag=1"))
    sl.check(not t.has("director", "replace*"), "Not now does not leave")


sl.main_rows({"title": title, "selection": selection, "dressup": dressup})
