/*
 * Writes one line of CPU and wall time per frame and, in real time, holds frames to a steady
 * schedule. waitForFrame() comes first, then begin(), the work and end(), so the sleep stays out
 * of the measured time. end() clears both per-frame flags, which lets the next frame wait and
 * start anew.
 */
#include "platform/desktop/frame_clock.h"

#include <ctime>
#include <thread>

namespace shell {

FrameClock::FrameClock(const std::string& path, bool realtime) : path_(path), realtime_(realtime)
{
    if (!path_.empty()) file_.open(path_);
}

FrameClock::~FrameClock() = default;

std::int64_t FrameClock::threadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void FrameClock::begin()
{
    if (!file_.isOpen() || open_) return;
    open_ = true;
    wallStart_ = Clock::now();
    cpuStart_ = threadCpuMicros();
}

void FrameClock::end(std::uint64_t frame, bool drawn)
{
    waited_ = false;
    if (!file_.isOpen()) return;
    begin();  // a frame with no input before it
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wallStart_).count();
    const std::int64_t cpu = threadCpuMicros() - cpuStart_;
    char line[80];
    // Three numbers of at most 20 characters, two spaces, " skip" and the newline make 68, so the
    // 80 bytes hold any line.
    const int n = std::snprintf(line, sizeof line, "%llu %lld %lld%s\n", static_cast<unsigned long long>(frame),
                                static_cast<long long>(cpu), static_cast<long long>(wall), drawn ? "" : " skip");
    file_.write({line, std::size_t(n)});
    open_ = false;
}

void FrameClock::waitForFrame(double interval)
{
    if (!realtime_ || waited_) return;
    waited_ = true;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    const auto now = Clock::now();
    if (!scheduled_ || now > next_ + std::chrono::milliseconds(250)) {
        next_ = now;  // the first frame, or far behind: do not race to catch up
        scheduled_ = true;
    } else if (next_ > now) {
        std::this_thread::sleep_until(next_);
    }
    // Counted from the planned start and not from the wake-up, so late wake-ups do not add up.
    next_ += step;
}

}  // namespace shell
