"""Shared lookups for the dress-up screen's panels and dialogs in a dump."""
import scenario_lib as sl


def item(layer, tag):
    return sl.find_one(layer, type="MenuItem", tag=tag)


def showcase_layer(layer):
    """The showcase stage: the layer holding the background button."""
    found = [c for c in layer["children"] if c["type"] == "Layer" and sl.find(c, texture="button.png")]
    sl.check_equal(len(found), 1, "showcase layers")
    return found[0]


def home_dialogs(parent):
    """[(backdrop, menu)] of the home dialogs on `parent`, oldest first."""
    backdrops = [c for c in parent["children"] if c["texture"] == "bg4.png"]
    menus = [c for c in parent["children"] if c["type"] == "Menu"
             and [i["texture"] for i in c["children"]] == ["yes_button.png", "no_button.png"]]
    sl.check_equal(len(backdrops), len(menus), "home backdrops and home menus")
    for b, m in zip(backdrops, menus):
        sl.check_equal([b["z"], m["z"]], [100, 100], "home dialog z-orders")
    return list(zip(backdrops, menus))


def shown(dialog):
    return all(n["scale"] != [0, 0] for n in dialog)


def check_home_no(t, parent_of):
    """Dumps: after two home presses, after No, after home again."""
    ds = t.dumps()
    first = home_dialogs(parent_of(sl.screen_layer(ds[0])))
    sl.check_equal([shown(d) for d in first], [True], "a second home press while the dialog shows builds none")
    closed = home_dialogs(parent_of(sl.screen_layer(ds[1])))
    sl.check_equal([shown(d) for d in closed], [False], "No closes the dialog (nothing removed)")
    sl.check_equal([n["scale"] for n in closed[0]], [[0, 0], [0, 0]], "backdrop and menu scales after No")
    again = home_dialogs(parent_of(sl.screen_layer(ds[2])))
    sl.check_equal([shown(d) for d in again], [False, True], "home after No opens a fresh dialog")
    backdrop, menu = again[1]
    sl.check_close(sl.centre(backdrop)[0], 384, "backdrop centre x", 0.01)
    sl.check_close(sl.centre(backdrop)[1], 500, "backdrop centre y", 0.01)
    sl.check_equal([i["pos"] for i in menu["children"]], [[477, 445], [290, 445]], "yes and no places")
