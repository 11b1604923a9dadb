"""The showcase backdrop's title lettering is in view: with the tallest hair and tiara on
the model, every pixel of the backdrop's lettering colour still shows in the showcase
(nothing of the model or the controls is drawn over it) (showcase_title.script)."""
import os

import scenario_lib as sl

LETTERING = (0xFF, 0xE2, 0x7A)  # the fill of the title's letters in bg001.png


def check(t):
    sl.check(t.has("texture", "load hair_004.png") and t.has("texture", "load tiara_003.png"),
             "the tallest hair and tiara are on")
    _, _, backdrop = sl.png_pixels(os.path.join(os.environ.get("DRESSUP_ASSETS", "assets"), "bg001.png"))
    w, h, shot = sl.png_pixels(t.file("shot.png"))
    sl.check_equal((w, h), (768, 1024), "screenshot size")
    letters = [(x, y) for y, row in enumerate(backdrop) for x, p in enumerate(row) if p == LETTERING]
    sl.check(len(letters) > 2000, f"the backdrop has its lettering ({len(letters)} pixels)")
    covered = [(x, y) for x, y in letters if max(abs(a - b) for a, b in zip(shot[y][x], LETTERING)) > 8]
    sl.check(not covered, f"{len(covered)} of {len(letters)} lettering pixels covered, the first at {covered[:3]}")


sl.main(check)
