#pragma once
// Developer and test entry: which screen Launch runs first (the desktop shell's
// --start / --model options). A normal start leaves them alone.
#include <cstdint>
#include <string>

struct LaunchOptions {
    std::string start = "title";  // "title", "selection" or "dressup"
    std::int32_t model = 1;
    bool modelGiven = false;
};

LaunchOptions& launchOptions();
