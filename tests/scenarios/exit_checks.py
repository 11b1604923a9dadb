"""Shared checks of the exit dialog in a dump."""
import scenario_lib as sl


def dialogs(layer):
    """[(box, menu)] of every exit dialog on the screen layer, oldest first."""
    boxes = [c for c in layer["children"] if c["texture"] == "box2.png"]
    menus = [c for c in layer["children"] if c["type"] == "Menu"
             and [i["texture"] for i in c["children"]] == ["exit_button.png", "not_now_button.png"]]
    sl.check_equal(len(boxes), len(menus), "exit boxes and exit menus")
    return list(zip(boxes, menus))


def shown(dialog):
    box, menu = dialog
    return box["scale"] != [0, 0] and menu["scale"] != [0, 0]


def check_not_now(t, layer_of):
    """Dumps: after two back keys, after Not now, [after a third back key]."""
    ds = t.dumps()
    first = dialogs(layer_of(ds[0]))
    sl.check_equal(len(first), 1, "dialogs after a second back key while one shows")
    sl.check(shown(first[0]), "the dialog shows")
    hidden = dialogs(layer_of(ds[1]))
    sl.check_equal(len(hidden), 1, "dialogs after Not now (nothing removed)")
    sl.check_equal([hidden[0][0]["scale"], hidden[0][1]["scale"]], [[0, 0], [0, 0]], "box and menu scales")
    return ds
