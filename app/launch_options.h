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

// A new run in a process that may have run the game before (tests, benchmarks): the
// game's globals as a fresh process has them, then `launch` for the first screen.
void resetForNewRun(const LaunchOptions& launch);
