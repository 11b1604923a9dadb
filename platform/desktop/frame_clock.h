#pragma once
// Frame timing outside the trace (so the trace stays deterministic): `--frame-times
// FILE` gets one line per frame, "<frame> <cpu_us> <wall_us>", the main thread's CPU
// time and the wall time of that frame's work (its input, then the director's frame;
// not the wait for the next frame), with a fourth word "skip" when the frame ran but
// drew nothing (nothing that shows had changed). Frame 0 is the launch. `--realtime` starts frames
// 1/60 s apart in wall time, as the window does.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/desktop/output_file.h"

namespace shell {

class FrameClock {
public:
    // Empty path: no file (the clock still paces when `realtime`).
    FrameClock(const std::string& path, bool realtime);
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // False when the file could not be opened (problem() says why).
    [[nodiscard]] bool ok() const { return path_.empty() || file_.isOpen(); }
    // A line could not be written, or the file not closed; problem() says why.
    [[nodiscard]] bool failed() const { return file_.failed(); }
    [[nodiscard]] std::string problem() const { return file_.problem(); }
    // Closes the file; false when it failed.
    bool close() { return file_.close(); }

    // Work for the next frame starts (input, or the frame itself); repeated calls
    // before end() keep the first start.
    void begin();
    // The frame `frame` is done: writes its line (`drawn`: false when it drew nothing).
    void end(std::uint64_t frame, bool drawn = true);
    // In real time: sleeps until this frame's start (1/60 s after the previous one),
    // or restarts the schedule when far behind, as the window does. Once per frame:
    // input that comes before the frame waits here, and the frame then goes on.
    void waitForFrame(double interval);

private:
    using Clock = std::chrono::steady_clock;
    static std::int64_t threadCpuMicros();

    std::string path_;
    OutputFile file_;
    bool realtime_;
    bool open_ = false;
    Clock::time_point wallStart_;
    std::int64_t cpuStart_ = 0;
    bool scheduled_ = false;
    bool waited_ = false;  // this frame's start has been waited for
    Clock::time_point next_;
};

}  // namespace shell
