"""No tiara covers the mirror's crest: with each of the seven tiaras on, every inner
pixel of the crest in background.png still shows unchanged, at 768x1024 (this
scenario's own screenshots) and at 1080x1920, 720x1280 and 1536x2048 (the same taps,
scaled, run again here) (mirror_crest.script)."""
import os
import re
import tempfile

import scenario_lib as sl

CREST = (0xFF, 0x6F, 0xAE)  # the crest's fill in background.png
AREA = (180, 90, 588, 300)  # x0, y0, x1, y1 around the mirror's top in the 768x1024 picture
SIZES = [(1080, 1920), (720, 1280), (1536, 2048)]
TIARAS = 7


def crest_pixels():
    _, _, bg = sl.png_pixels(os.path.join(os.environ.get("DRESSUP_ASSETS", "assets"), "background.png"),
                             max_rows=AREA[3] + 2)
    x0, y0, x1, y1 = AREA
    # inner pixels only (all eight neighbours crest too), so scaling never samples the rim
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if all(bg[y + dy][x + dx] == CREST for dy in (-1, 0, 1) for dx in (-1, 0, 1))]


def check_shots(shots, size, crest):
    w, h = size
    kx, ky = w / 768, h / 1024
    points = {(int((x + 0.5) * kx), int((y + 0.5) * ky)) for x, y in crest}
    rows = int(AREA[3] * ky) + 2
    for n, path in enumerate(shots, 1):
        sw, sh, shot = sl.png_pixels(path, max_rows=rows)
        sl.check_equal((sw, sh), size, f"tiara {n} screenshot size")
        covered = sorted((x, y) for x, y in points if max(abs(a - b) for a, b in zip(shot[y][x], CREST)) > 12)
        sl.check(not covered, f"{w}x{h}, tiara {n}: {len(covered)} of {len(points)} crest pixels covered, "
                              f"the first at {covered[:3]}")


def scaled_script(text, size):
    kx, ky = size[0] / 768, size[1] / 1024

    def tap(m):
        return f"tap {float(m.group(1)) * kx:g} {float(m.group(2)) * ky:g}"

    return re.sub(r"^tap (\S+) (\S+)$", tap, text, flags=re.M)


def check(t):
    for n in range(1, TIARAS + 1):
        sl.check(t.has("texture", f"load tiara_{n:03d}.png"), f"tiara {n} is put on")
    crest = crest_pixels()
    sl.check(len(crest) > 300, f"background.png has its crest ({len(crest)} inner pixels)")
    check_shots([t.file(f"crest_{n}.png") for n in range(1, TIARAS + 1)], (768, 1024), crest)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "mirror_crest.script")) as f:
        script = f.read()
    for size in SIZES:
        with tempfile.TemporaryDirectory() as tmp:
            rc, trace, err = sl.run(scaled_script(script, size),
                                    ["--size", f"{size[0]}x{size[1]}", "--start", "dressup", "--model", "1"], cwd=tmp)
            sl.check(rc == 0, f"{size}: the runner ran ({err.strip()[:200]})")
            loads = re.findall(r" texture load (tiara_\d+)\.png", trace)
            sl.check(len(set(loads)) == TIARAS, f"{size}: all {TIARAS} tiaras put on ({loads})")
            check_shots([os.path.join(tmp, f"crest_{n}.png") for n in range(1, TIARAS + 1)], size, crest)


sl.main(check)
