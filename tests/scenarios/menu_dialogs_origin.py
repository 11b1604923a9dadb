"""With the visible origin (10, 20) at 1080x1920, the dress-up screen's exit box,
its buttons, the unfolded panel and the home dialog stand at their design points
with no origin added, scaled by the screen."""
import scenario_lib as sl
from exit_checks import dialogs
from menu_checks import home_dialogs, item, shown

W, H = 1080, 1920
SX, SY = W / 768, H / 1024


def check_at(node, x, y, what):
    cx, cy = sl.centre(node)
    sl.check_close(cx, x * SX, f"{what} centre x", 0.01)
    sl.check_close(cy, y * SY, f"{what} centre y", 0.01)
    sl.check_close(node["scale"][0], SX, f"{what} scale x", 1e-5)
    sl.check_close(node["scale"][1], SY, f"{what} scale y", 1e-5)


def run(t):
    exit_dump, home_dump = t.dumps()
    (box, menu), = dialogs(sl.screen_layer(exit_dump))
    check_at(box, 384, 500, "exit box")
    check_at(menu["children"][0], 477, 445, "Exit")
    check_at(menu["children"][1], 290, 445, "Not now")

    layer = sl.screen_layer(home_dump)
    sl.check_equal([shown(d) for d in home_dialogs(layer)], [True], "home dialogs on view")
    (backdrop, home_menu), = home_dialogs(layer)
    check_at(backdrop, 384, 500, "home backdrop")
    check_at(home_menu["children"][0], 477, 445, "Yes")
    check_at(home_menu["children"][1], 290, 445, "No")
    for tag, (x, y) in {1: (60, 850), 2: (160, 850), 3: (260, 850), 6: (60, 750)}.items():
        node = item(layer, tag)
        sl.check_close(node["pos"][0], x * SX, f"panel item {tag} x", 0.01)
        sl.check_close(node["pos"][1], y * SY, f"panel item {tag} y", 0.01)


sl.main(run)
