#pragma once
// --record: a window session written as a runner script, so that
// `dressup --headless --script FILE` plays it again frame for frame. The first line
// names the device and the start ("# args: --size 600x800 --start title"), which the
// runner reads back; the frames between events become "frames N".
#include <cstdint>
#include <string>

#include "engine/input/events.h"
#include "platform/desktop/output_file.h"
#include "platform/desktop/runner.h"

namespace shell {

class SessionRecorder {
public:
    // False with a one-line reason when the file cannot be made (`status` 2) or its
    // first lines cannot be written (`status` 1): either way nothing is played unrecorded.
    bool open(const std::string& path, const RunnerOptions& options, std::string& error, int& status);
    [[nodiscard]] bool isOpen() const { return out_.isOpen(); }
    // A line could not be written (a full disk): the file ends with the last whole line.
    [[nodiscard]] bool failed() const { return out_.failed(); }
    [[nodiscard]] std::string problem() const { return "--record: " + out_.problem(); }

    void touch(engine::TouchPhase phase, const engine::Vec2& viewPoint);
    void key(engine::KeyCode code, bool pressed);
    void background() { line("background"); }
    void foreground() { line("foreground"); }
    // One frame was run.
    void frame() { ++pending_; }

    // Writes the frames still pending, closes the script and writes `dump` to
    // "<path>.dump.json". False with a reason when a file cannot be written.
    bool finish(const std::string& dump, std::string& error);

    // Where the session's last scene goes.
    static std::string dumpPath(const std::string& path);
    // The script's first line for these options (without the newline).
    static std::string argsLine(const RunnerOptions& options);

private:
    void line(const std::string& text);
    void flushFrames();

    OutputFile out_;
    std::string path_;
    std::uint64_t pending_ = 0;
};

// A float as the script's number parser reads it back to the same float.
std::string exactNumber(float value);

}  // namespace shell
