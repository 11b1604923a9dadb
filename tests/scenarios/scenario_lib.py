"""Helpers for scenario checks (tests/scenarios/<name>.py).

A check runs as `python3 <name>.py TRACE` after the runner has written TRACE;
files the script wrote (screenshots, dumps) are in the same folder as TRACE.

    import sys, scenario_lib as sl
    t = sl.load(sys.argv[1])
    d = t.last_dump()
    play = sl.find_one(d["root"], texture="play.png")
    x, y = sl.tap_point(play, d)          # view coordinates for a `tap X Y`
    sl.check(t.has("audio", "music-play back-on-track.mp3 loop=1"), "the title starts its music")

A script with rows (`# row NAME: ARGS`) ends its check with `sl.main_rows({"NAME": fn, ...})`.

Only the standard library is used.
"""
import json
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib


class CheckFailed(AssertionError):
    pass


class Line:
    """One trace line: frame, channel and the words after them (one string)."""

    __slots__ = ("number", "frame", "channel", "words")

    def __init__(self, number, frame, channel, words):
        self.number, self.frame, self.channel, self.words = number, frame, channel, words

    def __repr__(self):
        return f"{self.frame} {self.channel} {self.words}".rstrip()


def parse_trace_text(text):
    lines = []
    for n, raw in enumerate(text.splitlines(), 1):
        parts = raw.split(" ", 2)
        if len(parts) < 2 or not parts[0].isdigit():
            raise CheckFailed(f"trace line {n} is not '<frame> <channel> <words>': {raw!r}")
        lines.append(Line(n, int(parts[0]), parts[1], parts[2] if len(parts) > 2 else ""))
    return lines


class Trace:
    def __init__(self, path):
        self.path = path
        self.folder = os.path.dirname(os.path.abspath(path))
        with open(path, encoding="utf-8") as f:
            self.text = f.read()
        self.lines = parse_trace_text(self.text)

    # --- lines -------------------------------------------------------------
    def channel(self, name):
        return [l for l in self.lines if l.channel == name]

    def find(self, channel, words=None, start=0):
        """Index of the first matching line at or after `start`, or -1. `words`
        matches exactly, or as a prefix when it ends with '*'."""
        for i in range(start, len(self.lines)):
            l = self.lines[i]
            if l.channel == channel and _words_match(l.words, words):
                return i
        return -1

    def has(self, channel, words=None):
        return self.find(channel, words) >= 0

    def count(self, channel, words=None):
        return sum(1 for l in self.lines if l.channel == channel and _words_match(l.words, words))

    def between(self, first, last):
        """Lines strictly between two indexes."""
        return self.lines[first + 1:last]

    # --- dumps and states -----------------------------------------------------
    def dumps(self):
        """Every `dump -` in order, as dicts (JSON)."""
        out = []
        for l in self.channel("dump"):
            try:
                out.append(json.loads(l.words))
            except ValueError as e:
                raise CheckFailed(f"trace line {l.number}: dump is not JSON ({e})")
        return out

    def last_dump(self):
        d = self.dumps()
        check(d, "the script has a `dump -` line")
        return d[-1]

    def states(self):
        """Every `state` line as {"frame": N, "screen": S, key: value ...}; values
        that look like integers become ints."""
        out = []
        for l in self.channel("state"):
            words = l.words.split()
            s = {"frame": l.frame, "screen": words[0] if words else ""}
            for w in words[1:]:
                k, _, v = w.partition("=")
                s[k] = _value(v)
            out.append(s)
        return out

    def last_state(self):
        s = self.states()
        check(s, "the script has a `state` line")
        return s[-1]

    def file(self, name):
        """A file the script wrote (relative names land beside the trace)."""
        return os.path.join(self.folder, name)


def load(path):
    return Trace(path)


def _words_match(actual, wanted):
    if wanted is None:
        return True
    if wanted.endswith("*"):
        return actual.startswith(wanted[:-1])
    return actual == wanted


def _value(v):
    try:
        return int(v)
    except ValueError:
        return v


# --- scene trees -----------------------------------------------------------------
def walk(node):
    """The node and all its descendants, depth first in drawing order."""
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def find(node, type=None, texture=None, tag=None):
    return [n for n in walk(node)
            if (type is None or n["type"] == type)
            and (texture is None or n["texture"] == texture)
            and (tag is None or n["tag"] == tag)]


def find_one(node, type=None, texture=None, tag=None):
    found = find(node, type, texture, tag)
    what = ", ".join(f"{k}={v!r}" for k, v in (("type", type), ("texture", texture), ("tag", tag)) if v is not None)
    check(len(found) == 1, f"exactly one node with {what} (found {len(found)})")
    return found[0]


def screen_layer(dump):
    """The screen layer: the first child of the root scene."""
    kids = dump["root"]["children"]
    check(kids, "the scene has a screen layer")
    return kids[0]


def centre(node):
    minx, miny, maxx, maxy = node["world"]
    return (minx + maxx) / 2, (miny + maxy) / 2


def tap_point(node, dump):
    """The centre of the node's world box in view coordinates (y down), as `tap` wants."""
    x, y = centre(node)
    return x, dump["size"][1] - y


# --- assertions ---------------------------------------------------------------
def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise CheckFailed(f"{what}: expected {expected!r}, got {actual!r}")


def check_close(actual, expected, what, tolerance=1e-3):
    if abs(actual - expected) > tolerance:
        raise CheckFailed(f"{what}: expected {expected!r} (within {tolerance}), got {actual!r}")


def check_order(trace, *expected):
    """Each (channel, words) appears after the previous one."""
    at = 0
    for channel, words in expected:
        i = trace.find(channel, words, at)
        check(i >= 0, f"'{channel} {words}' after trace line {at}")
        at = i + 1


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    return struct.unpack(">II", head[16:24])


def png_pixels(path, max_rows=None):
    """(width, height, rows) of an 8-bit RGB or RGBA PNG, not interlaced (what the
    runner and the asset generator write); rows[y][x] is an (r, g, b) tuple. With
    max_rows only the top rows are decoded (faster on big pictures)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    pos, idat = 8, []
    while pos + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            check(depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: an 8-bit RGB(A) PNG")
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    bpp = 3 if colour == 2 else 4
    stride, prev, rows, i = w * bpp, bytearray(w * bpp), [], 0
    for _ in range(h if max_rows is None else min(h, max_rows)):
        kind, row = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = row[x - bpp] if x >= bpp else 0
            b = prev[x]
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                c = prev[x - bpp] if x >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, bpp)])
        prev = row
    return w, h, rows


# --- running the runner again (determinism checks and the like) -------------------
def runner():
    exe = os.environ.get("DRESSUP_RUNNER")
    check(exe, "DRESSUP_RUNNER is set (run through run_scenario.py)")
    return exe


def emulator():
    """The words to put before the runner: qemu-user for a cross build, else nothing."""
    return shlex.split(os.environ.get("DRESSUP_EMULATOR", ""))


def run(script_text, args=(), cwd=None):
    """Runs `dressup --headless ARGS --script - --trace -` on `script_text`.
    Returns (exit status, trace text, standard error)."""
    cmd = [*emulator(), runner(), "--headless", "--assets", os.environ.get("DRESSUP_ASSETS", "assets"), *args,
           "--script", "-", "--trace", "-"]
    p = subprocess.run(cmd, input=script_text, capture_output=True, text=True, cwd=cwd or tempfile.gettempdir(),
                       timeout=600)
    return p.returncode, p.stdout, p.stderr


def main_rows(checks):
    """For a script with rows: runs checks[row](trace), the row being the second argument."""
    if len(sys.argv) != 3 or sys.argv[2] not in checks:
        print(f"check failed: expected a row of {sorted(checks)} after the trace, got {sys.argv[2:]}", file=sys.stderr)
        sys.exit(1)
    main(checks[sys.argv[2]])


def main(check_function):
    """Runs check_function(trace) and turns a CheckFailed into a clear message and exit 1."""
    try:
        check_function(load(sys.argv[1]))
    except CheckFailed as e:
        print(f"check failed: {e}", file=sys.stderr)
        print(f"trace: {sys.argv[1]}", file=sys.stderr)
        sys.exit(1)
