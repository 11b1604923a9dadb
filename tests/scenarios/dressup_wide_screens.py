"""Screens wider than 1080: pages and the showcase sent aside leave the screen
(dressup_wide_screens.script, and the walk below at two tablet sizes)."""
import scenario_lib as sl
import dressup_view as dv

SIZES = [(1536, 2048), (2048, 2732)]
NEXT_PAGE, PREV_PAGE, NEXT_STAGE, BACK_STAGE = (720, 100), (55, 100), (714, 870), (615, 870)
# Each step: what is tapped (None: nothing, the screen as built), frames to let the slides
# end, and then the page on screen (-1 in the showcase) and the side of every page that
# is sent aside (-1 left, +1 right).
STEPS = ([("build", None, 0, 0, [0, 1, 1, 1, 1])] +
         [(f"next page to {n}", NEXT_PAGE, 40, n, [-1] * n + [0] + [1] * (4 - n)) for n in range(1, 5)] +
         [(f"previous page to {n}", PREV_PAGE, 40, n, [-1] * n + [0] + [1] * (4 - n)) for n in range(3, -1, -1)] +
         [("into the showcase", NEXT_STAGE, 40, -1, [1] * 5),
          ("back from the showcase", BACK_STAGE, 60, 0, [0, 1, 1, 1, 1])])
# Showcase buttons, design points inside the showcase layer: a tap where one would stand
# with the layer only 1080 points aside must do nothing on the dressing stage. (Its menu
# button would stand on the dressing stage's back arrow at these sizes.)
SHOWCASE_BUTTONS = [("background button", (60, 650)), ("store item", (60, 750))]


def on_view(node, w, h):
    minx, miny, maxx, maxy = node["world"]
    return minx < w and maxx > 0 and miny < h and maxy > 0


def walk_script(w, h):
    def tap(x, y):
        return f"tap {w / 768 * x:.2f} {h - h / 1024 * y:.2f}\n"
    out = "frames 2\n"
    for _, point, frames, _, _ in STEPS:
        if point:
            out += tap(*point) + f"frames {frames}\n"
        out += "state\ndump -\n"
    for _, (x, y) in SHOWCASE_BUTTONS:
        out += f"tap {1080 + w / 768 * x:.2f} {h - h / 1024 * y:.2f}\nframes 40\nstate\n"
    return out


def check_walk(trace, w, h):
    states, dumps = trace.states(), trace.dumps()
    for k, (name, _, _, page, sides) in enumerate(STEPS):
        state, s = states[k], dv.Screen(dumps[k])
        sl.check_equal(state["categoryPage"], page, f"{name}: page")
        aside = [(f"page {i}", layer, side) for i, (layer, side) in enumerate(zip(s.pages, sides)) if side]
        if page >= 0:
            aside.append(("showcase", s.showcase, 1))
        for what, layer, side in aside:
            sl.check_equal(layer["pos"], [side * w, 0], f"{name}: {what} one width aside")
            seen = [n["texture"] or n["type"] for n in sl.walk(layer) if on_view(n, w, h)]
            sl.check(not seen, f"{name}: {what} is aside but shows {seen}")
    returned = states[len(STEPS) - 1]
    last_dump = max(i for i, l in enumerate(trace.lines) if l.channel == "dump")
    heard = [l for l in trace.lines[last_dump + 1:] if l.channel not in ("state", "log")]
    sl.check(not heard, f"taps where showcase buttons were: nothing but the touch log, got {heard}")
    for (what, _), state in zip(SHOWCASE_BUTTONS, states[len(STEPS):]):
        sl.check_equal({k: v for k, v in state.items() if k != "frame"},
                       {k: v for k, v in returned.items() if k != "frame"}, f"a tap where the {what} was")


def check(trace):
    sl.check_equal(trace.last_state()["backgroundIndex"], 0,
                   "the background button does nothing on the dressing stage")
    for w, h in SIZES:
        size = f"{w}x{h}"
        try:
            check_walk(dv.run(walk_script(w, h), ["--start", "dressup", "--model", "2", "--size", size]), w, h)
        except sl.CheckFailed as e:
            raise sl.CheckFailed(f"{size}: {e}")


if __name__ == "__main__":
    sl.main(check)
