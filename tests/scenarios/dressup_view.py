"""The dress-up screen as the dress-up scenarios read it from a dump.

The screen layer's children come in build order: background, wings, model (if any),
the other garments, bench, side bar, menu panel, five page layers, the showcase layer,
98 thumbnails, hearts emitters, then the z-1000 arrows. The showcase layer holds its
background, wings, background-button menu, model copy, the other garments, its menu.
"""
import scenario_lib as sl

CATEGORIES = [("dress", 16), ("hair", 6), ("up", 11), ("skirt", 10), ("tiara", 8), ("belt", 8),
              ("necklace", 7), ("wing", 8), ("bag", 12), ("shoe", 12)]
BLOCKS = {name: (count + 3) // 4 for name, count in CATEGORIES}
PAIRS = ["wings", "shoes", "dress", "dress overlay", "skirt", "top", "belt", "necklace", "hair", "hair overlay",
         "tiara", "bag"]
DEFAULT_OUTFIT = {
    "wings": ("wing_hidden_2.png", 255), "shoes": ("shoe_001.png", 255), "dress": ("dress_001.png", 255),
    "dress overlay": ("dress_hidden.png", 255), "skirt": ("skirt_001.png", 0), "top": ("up_001.png", 0),
    "belt": ("belt_hidden_2.png", 255), "necklace": ("necklace_hidden_2.png", 255), "hair": ("hair_001.png", 255),
    "hair overlay": ("hair_1_1.png", 255), "tiara": ("tiara_hidden.png", 255), "bag": ("bag_hidden.png", 255),
}
CELL_X, CELL_Y = 715, (680, 560, 440, 320)
PARK = [10000, 10000]


def thumb_names():
    """Thumbnail pictures per category, catalogue order."""
    stems = {"wing": "wings"}
    none_first = {"tiara", "belt", "necklace", "wing", "bag"}
    out = {}
    for name, count in CATEGORIES:
        stem = stems.get(name, name)
        first = ["none.png"] if name in none_first else []
        out[name] = first + [f"{stem}_thumb_{i:03d}.png" for i in range(1, count - len(first) + 1)]
    return out


THUMBS = thumb_names()


def is_model(node):
    return (node.get("texture") or "").startswith("model_standing_")


class Screen:
    def __init__(self, dump):
        self.dump = dump
        self.w, self.h = dump["size"]
        self.layer = sl.screen_layer(dump)
        sl.check_equal(self.layer["type"], "Layer", "screen layer type")
        kids = self.layer["children"]
        self.background = kids[0]
        self.dressing = {"wings": kids[1]}
        i = 2
        self.model = None
        if is_model(kids[2]):
            self.model, i = kids[2], 3
        for name in PAIRS[1:]:
            self.dressing[name] = kids[i]
            i += 1
        self.bench, self.side_bar, self.menu_panel = kids[i], kids[i + 1], kids[i + 2]
        self.pages = kids[i + 3:i + 8]
        self.showcase = kids[i + 8]
        i += 9
        self.thumbs = {}
        for name, count in CATEGORIES:
            self.thumbs[name] = kids[i:i + count]
            i += count
        rest = kids[i:]
        self.hearts = [n for n in rest if n["type"] == "Particles"]
        front = [n for n in rest if n["z"] == 1000]
        sl.check_equal(len(front), 5, "nodes at z 1000")
        self.next, self.back, self.page_arrows, self.up_arrow, self.down_arrow = front
        self.next_page, self.prev_page = self.page_arrows["children"]

        s = self.showcase["children"]
        self.showcase_background = s[0]
        self.showcase_pairs = {"wings": s[1]}
        self.background_menu = s[2]
        j = 3
        self.showcase_model = None
        if is_model(s[3]):
            self.showcase_model, j = s[3], 4
        for name in PAIRS[1:]:
            self.showcase_pairs[name] = s[j]
            j += 1
        self.showcase_menu = s[j]

    def design(self, x, y):
        return self.w / 768 * x, self.h / 1024 * y

    def cell_of(self, node):
        """0..3 for a thumbnail in a column cell, None when parked; fails elsewhere."""
        if node["pos"] == PARK:
            return None
        for k, y in enumerate(CELL_Y):
            cx, cy = self.design(CELL_X, y)
            if abs(node["pos"][0] - cx) < 0.01 and abs(node["pos"][1] - cy) < 0.01:
                return k
        raise sl.CheckFailed(f"thumbnail {node['texture']} at {node['pos']}: neither parked nor in a cell")

    def column(self):
        """The four cells top to bottom: (category, thumbnail index from 1) or None."""
        cells = [None] * 4
        for name, nodes in self.thumbs.items():
            for n, node in enumerate(nodes, 1):
                k = self.cell_of(node)
                if k is not None:
                    sl.check(cells[k] is None, f"cell {k + 1} holds {cells[k]} and {name} {n}")
                    cells[k] = (name, n)
        return cells

    def outfit(self):
        """Pair -> (picture, opacity), checking that both copies agree."""
        out = {}
        for name in PAIRS:
            a, b = self.dressing[name], self.showcase_pairs[name]
            sl.check_equal((b["texture"], b["opacity"]), (a["texture"], a["opacity"]), f"showcase copy of {name}")
            out[name] = (a["texture"], a["opacity"])
        return out

    def arrows(self):
        """Opacities of side bar, up arrow, down arrow."""
        return self.side_bar["opacity"], self.up_arrow["opacity"], self.down_arrow["opacity"]


def block_cells(name, block):
    """What block `block` of a category puts in the four cells."""
    count = dict(CATEGORIES)[name]
    return [(name, 4 * block + k + 1) if 4 * block + k < count else None for k in range(4)]


def check_outfit(screen, changes, what):
    """The outfit is the default one with `changes` (pair -> (picture, opacity))."""
    wanted = dict(DEFAULT_OUTFIT)
    wanted.update(changes)
    sl.check_equal(screen.outfit(), wanted, what)


def view_point(screen, x, y):
    """A design point as a view point for `tap`."""
    px, py = screen.design(x, y)
    return px, screen.h - py


def find_particles(dump):
    return sl.find(dump["root"], type="Particles")


def trace_from_text(text):
    """A scenario_lib trace for a run made with scenario_lib.run()."""
    trace = sl.Trace.__new__(sl.Trace)
    trace.path, trace.folder, trace.text = "-", ".", text
    trace.lines = sl.parse_trace_text(text)
    return trace


def run(script_text, args):
    status, text, err = sl.run(script_text, args)
    sl.check_equal(status, 0, f"runner status for {' '.join(args)} ({err.strip()[:200]})")
    return trace_from_text(text)
