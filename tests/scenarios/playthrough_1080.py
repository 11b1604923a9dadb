"""The play-through on a phone-sized screen."""
import scenario_lib as sl
from playthrough_768 import check_playthrough

sl.main(lambda t: check_playthrough(t, 1080, 1920))
