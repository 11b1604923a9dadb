#pragma once
// --record: a window session written as a runner script, so that
// `dressup --headless --script FILE` plays it again frame for frame. The first line
// names the device and the start ("# args: --size 600x800 --start title"), which the
// runner reads back; the frames between events become "frames N".
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/input/events.h"
#include "platform/desktop/runner.h"

namespace desktop {

class SessionRecorder {
public:
    // False with a one-line reason when the file cannot be written.
    bool open(const std::string& path, const RunnerOptions& options, std::string& error);
    [[nodiscard]] bool isOpen() const { return out_.is_open(); }

    void touch(engine::TouchPhase phase, const engine::Vec2& viewPoint);
    void key(engine::KeyCode code, bool pressed);
    void background() { line("background"); }
    void foreground() { line("foreground"); }
    // One frame was run.
    void frame() { ++pending_; }

    // Writes the frames still pending, closes the script and writes `dump` to
    // "<path>.dump.json". False with a reason when a file cannot be written.
    bool finish(const std::string& dump, std::string& error);

    // The script's first line for these options (without the newline).
    static std::string argsLine(const RunnerOptions& options);

private:
    void line(const std::string& text);
    void flushFrames();

    std::ofstream out_;
    std::string path_;
    std::uint64_t pending_ = 0;
};

// A float as the script's number parser reads it back to the same float.
std::string exactNumber(float value);

}  // namespace desktop
