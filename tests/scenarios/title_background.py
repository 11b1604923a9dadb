"""Background and foreground only stop and start the frame loop."""
import scenario_lib as sl


def run(t):
    bg = t.find("app", "background")
    fg = t.find("app", "foreground")
    sl.check(0 <= bg < fg, "background, then foreground")
    after = t.lines[bg:]
    sl.check_equal([l.words for l in after if l.channel == "director"], ["pause", "resume"], "director lines")
    sl.check_equal([l.words for l in after if l.channel == "audio"], [], "audio after going to the background")
    sl.check_equal(t.count("director", "run HelloWorld"), 1, "title builds")


sl.main(run)
