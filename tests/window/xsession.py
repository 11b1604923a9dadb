"""The game in a real X window: a private Xvfb, the program in window mode, mouse and
keys through xdotool, screenshots through ImageMagick, and a trace file that the
checks poll instead of sleeping for fixed times.

Used by check_window_real.py and check_window_sound.py.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import tempfile
import time

DESIGN_W, DESIGN_H = 768.0, 1024.0


class Failure(Exception):
    pass


class Xvfb:
    """A private X server; -displayfd picks a free display number."""

    def __init__(self, screen="1280x1400x24"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            self.proc.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Game:
    """build/dressup in window mode on the given X display."""

    def __init__(self, runner, display, work, args, audio_file=None, name="run"):
        self.display = display
        self.trace_path = os.path.join(work, name + ".trace")
        self.audio_file = audio_file
        self.env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
        if audio_file:
            self.env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio_file)
        else:
            self.env["SDL_AUDIODRIVER"] = "dummy"
        self.visible = (768.0, 1024.0)
        if "--size" in args:
            w, h = args[args.index("--size") + 1].split("x")
            self.visible = (float(w), float(h))
        # A kept work folder holds the last run's files: never read those.
        for old in (self.trace_path, audio_file):
            if old and os.path.exists(old):
                os.remove(old)
        self.err = open(os.path.join(work, name + ".stderr"), "w")
        # The frame times tell how far the game has got (a loaded machine runs late).
        self.frames_path = os.path.join(work, name + ".frames")
        if os.path.exists(self.frames_path):
            os.remove(self.frames_path)
        self.proc = subprocess.Popen([runner] + args + ["--trace", self.trace_path, "--frame-times", self.frames_path],
                                     cwd=work, env=self.env,
                                     stdout=self.err, stderr=self.err)
        self.read = 0  # trace lines already consumed by wait_for
        self.window = None

    # --- trace ---------------------------------------------------------------------
    def lines(self):
        try:
            with open(self.trace_path) as f:
                text = f.read()
        except FileNotFoundError:
            return []
        # The last line may still be half written.
        return text.split("\n")[:-1]

    def audio_bytes(self):
        try:
            return os.path.getsize(self.audio_file)
        except (OSError, TypeError):
            return 0

    def wait_for(self, pattern, timeout=20.0):
        """Waits for a trace line after the last one found that matches `pattern`.
        Returns (frame, line, audio bytes written when it was seen)."""
        rx = re.compile(pattern)
        end = time.monotonic() + timeout
        while True:
            lines = self.lines()
            for i in range(self.read, len(lines)):
                if rx.search(lines[i]):
                    mark = self.audio_bytes()
                    self.read = i + 1
                    return int(lines[i].split(" ", 1)[0]), lines[i], mark
            if self.proc.poll() is not None:
                raise Failure(f"the program ended (status {self.proc.returncode}) before '{pattern}'")
            if time.monotonic() > end:
                raise Failure(f"no trace line '{pattern}' within {timeout} s")
            time.sleep(0.01)

    def frame(self):
        """The last frame the game has run, from its frame times."""
        try:
            with open(self.frames_path) as f:
                lines = f.read().split("\n")[:-1]
        except FileNotFoundError:
            return -1
        return int(lines[-1].split(" ", 1)[0]) if lines else -1

    def wait_frame(self, frame, timeout=20.0):
        """Waits until the game has run frame `frame` (a transition's end, say)."""
        end = time.monotonic() + timeout
        while self.frame() < frame:
            if self.proc.poll() is not None:
                raise Failure(f"the program ended (status {self.proc.returncode}) before frame {frame}")
            if time.monotonic() > end:
                raise Failure(f"frame {frame} not reached within {timeout} s (at {self.frame()})")
            time.sleep(0.02)

    def wait_audio(self, nbytes, timeout=20.0):
        """Waits until the disk audio file holds at least `nbytes`."""
        end = time.monotonic() + timeout
        while self.audio_bytes() < nbytes:
            if self.proc.poll() is not None or time.monotonic() > end:
                raise Failure(f"the sound output stopped growing at {self.audio_bytes()} bytes")
            time.sleep(0.01)

    # --- window --------------------------------------------------------------------
    def xdotool(self, *args):
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True, timeout=20)
        return r.stdout

    def find_window(self, timeout=20.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            ids = self.xdotool("search", "--onlyvisible", "--name", "^Princess Wardrobe").split()
            if ids:
                self.window = ids[0]
                return self.window
            if self.proc.poll() is not None:
                raise Failure(f"the program ended (status {self.proc.returncode}) without a window")
            time.sleep(0.05)
        raise Failure("no window named 'Princess Wardrobe'")

    def window_size(self):
        out = self.xdotool("getwindowgeometry", self.window)
        m = re.search(r"Geometry: (\d+)x(\d+)", out)
        if not m:
            raise Failure("cannot read the window geometry: " + out)
        return int(m.group(1)), int(m.group(2))

    def design_to_window(self, x, y):
        """Design point (bottom-left, 768x1024) -> window pixel (top-left). The game
        fits its portrait view into the window uniformly, centred, with bars."""
        w, h = self.window_size()
        scale = min(w / DESIGN_W, h / DESIGN_H)
        left, top = (w - DESIGN_W * scale) / 2, (h - DESIGN_H * scale) / 2
        return round(left + x * scale), round(top + (DESIGN_H - y) * scale)

    def click_design(self, x, y):
        wx, wy = self.design_to_window(x, y)
        self.xdotool("mousemove", "--window", self.window, wx, wy, "mousedown", "1", "sleep", "0.08", "mouseup", "1")
        return wx, wy

    def drag_design(self, start, end, steps=6):
        """Press at `start`, move in steps, release at `end` (design points)."""
        points = [self.design_to_window(start[0] + (end[0] - start[0]) * i / steps,
                                        start[1] + (end[1] - start[1]) * i / steps) for i in range(steps + 1)]
        args = ["mousemove", "--window", self.window, *points[0], "mousedown", "1"]
        for p in points[1:]:
            args += ["sleep", "0.03", "mousemove", "--window", self.window, *p]
        self.xdotool(*args, "sleep", "0.05", "mouseup", "1")

    def minimise(self):
        """No window manager runs under Xvfb: unmapping is what SDL sees of a minimise."""
        self.xdotool("windowunmap", self.window)

    def restore(self):
        self.xdotool("windowmap", self.window)

    def click_until(self, point, pattern, tries=6, wait=1.5):
        """Clicks a design point until the trace shows `pattern`: a click that lands
        while a transition still runs is ignored by the game, and a loaded machine
        may run the frames late."""
        for attempt in range(tries):
            self.click_design(*point)
            try:
                return self.wait_for(pattern, timeout=wait)
            except Failure:
                if self.proc.poll() is not None or attempt == tries - 1:
                    raise

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def screenshot(self, path):
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True, timeout=30,
                       capture_output=True)

    def close_window(self):
        """What a window manager's close button does: WM_DELETE_WINDOW to the window."""
        send_wm_delete(self.display, int(self.window))

    def wait_exit(self, timeout=20.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.err.close()

    def stderr_tail(self):
        with open(self.err.name) as f:
            return f.read()[-2000:]

    # `with Game(...) as game:` stops the program at the end and, on a failure, shows
    # the end of what it printed.
    def __enter__(self):
        return self

    def __exit__(self, kind, exc, tb):
        if kind is Failure:
            print(self.stderr_tail(), file=sys.stderr)
        self.stop()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def send_wm_delete(display, window):
    """No window manager runs under Xvfb, so send the close request ourselves."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise Failure("cannot open the X display " + display)
    ev = _ClientMessage()
    ev.type = 33  # ClientMessage
    ev.window = window
    ev.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.format = 32
    ev.l[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.l[1] = 0  # CurrentTime
    x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(ev))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def run_checks(label, body, screen=None):
    """The main() of a window check: `body(runner, display, work, report)` runs in a
    private Xvfb; argv is the program and an optional work folder to keep. Prints
    the report lines; on a Failure, them and the reason, and returns 1."""
    runner = os.path.abspath(sys.argv[1])
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as tmp:
        work = keep or tmp
        os.makedirs(work, exist_ok=True)
        report = []
        try:
            with (Xvfb(screen) if screen else Xvfb()) as x:
                body(runner, x.display, work, report)
        except Failure as e:
            print("\n".join(report), file=sys.stderr)
            print(f"{label}: {e}", file=sys.stderr)
            return 1
        print("\n".join(report))
    return 0


def rgb_pixels(path, size=None):
    """Raw 8-bit RGB of a picture (ImageMagick decodes it), optionally resized."""
    args = ["convert", path, "-alpha", "off"]
    if size:
        args += ["-resize", f"{size[0]}x{size[1]}!"]
    args += ["-depth", "8", "rgb:-"]
    return subprocess.run(args, check=True, capture_output=True, timeout=30).stdout


def image_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    w, h = out.split()
    return int(w), int(h)


def mean_abs_diff(a, b):
    """Mean absolute difference per channel of two equally sized RGB buffers (0..255)."""
    if len(a) != len(b) or not a:
        raise Failure(f"pictures of different sizes ({len(a)} and {len(b)} bytes)")
    sums = [0, 0, 0]
    for c in range(3):
        sums[c] = sum(abs(x - y) for x, y in zip(a[c::3], b[c::3])) / (len(a) // 3)
    return sums


def headless_screenshot(runner, work, size, script_lines, name, extra=()):
    script = os.path.join(work, name + ".script")
    png = os.path.join(work, name + ".png")
    with open(script, "w") as f:
        f.write("\n".join(script_lines + [f"screenshot {png}"]) + "\n")
    subprocess.run([runner, "--headless", "--size", size, "--script", script, "--trace", os.devnull] + list(extra),
                   cwd=work, check=True, timeout=60, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    return png
