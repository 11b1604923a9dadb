# The native entry's log line comes first, and launch happens exactly once.
import scenario_lib as sl


def check(t):
    sl.check(t.lines, "the trace is not empty")
    first = t.lines[0]
    sl.check_equal((first.frame, first.channel), (0, "alog"), "the first trace line")
    sl.check(first.words.startswith("D main "), f"the native entry logs at debug level under 'main': {first}")
    sl.check_equal(t.count("app", "launch"), 1, "launches")
    sl.check_equal(t.count("app", "glattrs*"), 1, "GL attribute lines")
    sl.check_equal(t.count("director", "run*"), 1, "first scenes")
    # Nothing of the game happens before the application is created.
    sl.check(all(l.frame == 0 for l in t.lines[:6]), "start-up is all in frame 0")


sl.main(check)
