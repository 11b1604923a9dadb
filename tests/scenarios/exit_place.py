"""The exit dialog's design places: world boxes centred on the design points, pictures
scaled by the screen, all at z 100; at 1080x1920 its Exit hit there ends the app."""
import scenario_lib as sl
from exit_checks import dialogs


def check_places(t, width, height):
    d = t.dumps()[0]
    (box, menu), = dialogs(sl.screen_layer(d))
    exit_item, not_now = menu["children"]
    sx, sy = width / 768, height / 1024
    for node, (x, y) in ((box, (384, 500)), (exit_item, (477, 445)), (not_now, (290, 445))):
        cx, cy = sl.centre(node)
        sl.check_close(cx, x * sx, f"{node['texture']} centre x", 0.01)
        sl.check_close(cy, y * sy, f"{node['texture']} centre y", 0.01)
        sl.check_close(node["scale"][0], sx, f"{node['texture']} scale x", 1e-5)
        sl.check_close(node["scale"][1], sy, f"{node['texture']} scale y", 1e-5)
    sl.check_equal([box["z"], menu["z"], menu["pos"]], [100, 100, [0, 0]], "z-orders and the menu at (0, 0)")


def at_1080(t):
    check_places(t, 1080, 1920)
    sl.check(t.has("director", "end"), "Exit at its design place ends the app")


sl.main_rows({"768": lambda t: check_places(t, 768, 1024), "1080": at_1080})
