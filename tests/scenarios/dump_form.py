import json

import scenario_lib as sl

SCENE_KEYS = ["frame", "screen", "size", "transition", "root"]
NODE_KEYS = ["type", "texture", "pos", "scale", "rotation", "opacity", "z", "tag", "box", "world", "actions",
             "children"]
TYPES = {"Scene", "Layer", "Sprite", "Menu", "MenuItem", "Particles", "Node"}


def check_node(n, path):
    keys = list(n.keys())
    wanted = list(NODE_KEYS)
    if n["type"] == "MenuItem":
        wanted.insert(wanted.index("box"), "enabled")
    sl.check_equal(keys, wanted, f"keys of {path}")
    sl.check(n["type"] in TYPES, f"{path}: type {n['type']!r}")
    sl.check(n["texture"] is None or isinstance(n["texture"], str), f"{path}: texture")
    sl.check(0 <= n["opacity"] <= 255, f"{path}: opacity")
    for k in ("box", "world"):
        b = n[k]
        sl.check(len(b) == 4 and b[0] <= b[2] and b[1] <= b[3], f"{path}: {k} {b} is min then max")
    for i, c in enumerate(n["children"]):
        check_node(c, f"{path}/{i}:{c['type']}")


def check(t):
    d = t.last_dump()
    sl.check_equal(list(d.keys()), SCENE_KEYS, "keys of the dump")
    sl.check_equal(d["size"], [1080, 1920], "size")
    sl.check_equal(d["transition"], False, "transition")
    sl.check_equal(d["frame"], t.channel("dump")[-1].frame, "the dump's frame is its trace line's frame")
    root = d["root"]
    sl.check_equal(root["type"], "Scene", "root type")
    sl.check_equal(root["world"], root["box"], "the root's world box is its box")
    check_node(root, "root")
    # A direct child of the screen layer at the layer's origin: world == box shifted by
    # the layer's own position.
    layer = sl.screen_layer(d)
    sl.check_equal(layer["type"], "Layer", "the screen layer's type")
    lx, ly = layer["pos"]
    for c in layer["children"]:
        if c["rotation"] == 0 and layer["scale"] == [1, 1]:
            b, w = c["box"], c["world"]
            for i, off in enumerate((lx, ly, lx, ly)):
                sl.check_close(w[i], b[i] + off, f"world box of a {c['type']} ({c['texture']})", 0.01)
    with open(t.file("dump.json")) as f:
        sl.check_equal(json.load(f), d, "dump to a file and dump to the trace")


sl.main(check)
