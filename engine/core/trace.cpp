#include "engine/core/trace.h"

#include <cstdarg>
#include <vector>

namespace engine {

namespace {
struct TraceState {
    std::FILE* sink = nullptr;
    std::function<void(const std::string&)> callback;
    std::uint64_t frame = 0;
};

TraceState& state()
{
    static TraceState s;
    return s;
}

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}
}  // namespace

// Shared with log.cpp.
std::string formatV(const char* format, va_list args) { return vformat(format, args); }

void Trace::setSink(std::FILE* sink) { state().sink = sink; }

void Trace::setCallback(std::function<void(const std::string&)> callback) { state().callback = std::move(callback); }

bool Trace::enabled() { return state().sink != nullptr || static_cast<bool>(state().callback); }

void Trace::setFrame(std::uint64_t frame) { state().frame = frame; }

std::uint64_t Trace::frame() { return state().frame; }

void Trace::write(const char* channel, const std::string& words)
{
    TraceState& s = state();
    if (!s.sink && !s.callback) return;
    std::string line = std::to_string(s.frame);
    line += ' ';
    line += channel;
    if (!words.empty()) {
        line += ' ';
        line += words;
    }
    if (s.sink) {
        std::fwrite(line.data(), 1, line.size(), s.sink);
        std::fputc('\n', s.sink);
        std::fflush(s.sink);  // a crash must not lose the lines before it
    }
    if (s.callback) s.callback(line);
}

void Trace::writef(const char* channel, const char* format, ...)
{
    if (!enabled()) return;
    va_list args;
    va_start(args, format);
    const std::string words = vformat(format, args);
    va_end(args);
    write(channel, words);
}

std::string traceNumber(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace engine
