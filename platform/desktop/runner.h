#pragma once
// The desktop program: a window with real sound, or the headless runner that the
// tests and benchmarks drive with a script (the trace/dump/screenshot contract is
// kept in the README's "Headless runner" section).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Renderer;
}

namespace shell {

struct RunnerOptions {
    bool headless = false;
    engine::Size size{768, 1024};  // visible size in points
    bool sizeGiven = false;
    engine::Vec2 origin;           // visible origin the engine reports
    std::string scriptPath;        // "-" = standard input
    std::string tracePath;         // "-" = standard output; empty = headless: stdout, window: none
    std::string assets;            // empty = the compile-time default
    std::string start = "title";   // title | selection | dressup
    std::int32_t model = 1;
    bool modelGiven = false;
    std::set<std::string> hostLacks;  // host methods the in-process table leaves out
    bool stats = false;            // window: frames per second in the title
    bool alwaysDraw = false;       // window: draw unchanged frames too (benchmarks)
    bool fullscreen = false;       // window: start full screen (F11 / Alt+Enter toggle)
    std::string recordPath;        // window: write the session as a runner script here
    std::set<std::uint64_t> grabFrames;  // window: frames read back into grab_<N>.png
    int decodeWorkers = -1;        // picture decode threads; < 0: the cores less one
    std::string frameTimesPath;    // one "<frame> <cpu_us> <wall_us>[ skip]" line per frame
    bool realtime = false;         // headless: frames start 1/60 s apart in wall time
    bool verbose = false;          // the engine's log on the terminal (window: not the log file)
    bool help = false;
    bool version = false;
    std::set<std::string> given;   // the options given on the command line ("--size", ...)
    // In-process runs (tests): headless frames draw here instead of nowhere, and each
    // frame ends with a call to afterFrame.
    engine::Renderer* frameRenderer = nullptr;
    std::function<void()> afterFrame;
};

// The asset folder compiled in (the repository's assets/).
const char* defaultAssetRoot();

// Fills `options` from argv ("--opt value" and "--opt=value"). False on a usage error,
// with a one-line message in `error`.
bool parseArguments(int argc, const char* const* argv, RunnerOptions& options, std::string& error);
// A script's first line "# args: --size 1080x1920 --start dressup" sets the options that
// describe the device and the start (--size, --origin, --start, --model, --host-lacks),
// each only where the command line did not give it. `args` is the text after "args:".
bool applyScriptArguments(const std::string& args, RunnerOptions& options, std::string& error);
// Every option, one a line, generated from the option table.
std::string usageText();
// "dressup 0.1": the project's name and version.
std::string versionText();
// The game's name as players see it (window title, menus).
const char* gameName();

// Runs a script without a window or a sound device. Exit status: 0 when the script
// ran to its end or the game ended itself, 2 for a script error (one line on `err`:
// "script:<line>: <problem>"), 1 when a screenshot or dump cannot be written.
// Can be called more than once in a process (tests, benchmarks).
int runHeadless(const RunnerOptions& options, std::istream& script, std::ostream& err);
// Opens options.scriptPath ("-" = stdin) and runs it.
int runHeadless(const RunnerOptions& options, std::ostream& err);

// Window mode: plays until the window is closed or the game ends. Exit status 0.
int runWindow(const RunnerOptions& options, std::ostream& err);

}  // namespace shell
