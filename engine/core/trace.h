#pragma once
// The one place where every observable effect is written as a line:
//   <frame> <channel> <words...>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace engine {

class Trace {
public:
    // Lines go to `sink` (not owned; nullptr switches tracing off).
    static void setSink(std::FILE* sink);
    // Alternative sink for tests: every finished line (without the newline).
    static void setCallback(std::function<void(const std::string&)> callback);
    [[nodiscard]] static bool enabled();
    // The frame number printed on every line; the director advances it.
    static void setFrame(std::uint64_t frame);
    [[nodiscard]] static std::uint64_t frame();
    static void write(const char* channel, const std::string& words);
    static void writef(const char* channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Numbers in trace words are printed with %g unless stated.
std::string traceNumber(double value);

}  // namespace engine
