import scenario_lib as sl


def check(t):
    sl.check_equal(sl.png_size(t.file("shot.png")), (720, 1280), "screenshot size")
    sl.check_equal(t.last_dump()["size"], [720, 1280], "visible size in the dump")


sl.main(check)
