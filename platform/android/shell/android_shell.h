#pragma once
// The phone's shell: full screen at the display's size, SDL's app lifecycle events,
// the back key and fingers, assets read relative to the package, the log through
// Android's log. A peer of the window, headless and browser shells over platform/core;
// it knows nothing of the game, whose native entry its entry point hands over.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/application.h"

namespace shell {

struct AndroidRun {
    // Run only where no host glue made the application (on a phone nativeInit did).
    engine::NativeEntry entry = nullptr;
    // Each trace line (nobody reads one on a phone: empty there).
    std::function<void(const std::string& line)> trace;
    // Called before each turn of the loop, with the turn's number from 0: where a stand-in
    // for the system delivers its events (empty on a phone).
    std::function<void(std::uint64_t turn)> beforeTurn;
};

// Plays until the game ends, the system quits or terminates the app. Exit status 0,
// 1 when SDL, the window or the launch fails (said in the log).
int runAndroid(const AndroidRun& run);

}  // namespace shell
