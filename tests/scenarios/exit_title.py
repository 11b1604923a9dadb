"""Back key on the title, then Exit: the dialog at z 100 above the title, then the end."""
import scenario_lib as sl


def run(t):
    d = t.last_dump()
    layer = sl.screen_layer(d)
    box = sl.find_one(layer, texture="box2.png")
    menu = [c for c in layer["children"] if c["type"] == "Menu"]
    sl.check_equal([box["z"]] + [m["z"] for m in menu], [100, 100], "z-orders of the box and its menu")
    sl.check_equal(layer["children"][-2:], [box, menu[0]], "box and menu drawn last, in that order")
    sl.check_equal([i["texture"] for i in menu[0]["children"]], ["exit_button.png", "not_now_button.png"],
                   "the dialog's buttons")
    end = t.find("director", "end")
    sl.check(end >= 0, "the app ends")
    sl.check(not any(l.channel == "audio" for l in t.lines[t.find("log", "onTouchBegan*"):]), "no sound on Exit")


sl.main(run)
