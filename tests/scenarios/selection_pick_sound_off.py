"""The same picks with sound off: no start.wav, everything else alike."""
import scenario_lib as sl
from selection_pick_sound_on import check_picks


def run(t):
    check_picks(t, False)
    sl.check(not t.has("audio", "effect-play*"), "no effect at all with sound off")


sl.main(run)
