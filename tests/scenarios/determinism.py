import difflib
import os

import scenario_lib as sl


def check(t):
    with open(os.path.splitext(os.path.abspath(__file__))[0] + ".script") as f:
        script = f.read()
    for attempt in (1, 2):
        status, trace, err = sl.run(script)
        sl.check_equal(status, 0, f"exit status of run {attempt} ({err.strip()})")
        if trace != t.text:
            diff = "\n".join(difflib.unified_diff(t.text.splitlines(), trace.splitlines(), "first run",
                                                  f"run {attempt + 1}", lineterm="", n=2))
            raise sl.CheckFailed(f"run {attempt + 1} differs from the first:\n{diff[:4000]}")
    sl.check(t.dumps(), "the trace has a dump")


sl.main(check)
