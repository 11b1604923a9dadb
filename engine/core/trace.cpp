/*
 * Builds one text line per traced event and hands it to the stream, the callback or both, as set
 * in the running engine's services. The frame number in front comes from the engine's run state,
 * so it must be set before the events of that frame are written. With no engine or no receiver,
 * writing does nothing.
 */
#include "engine/core/trace.h"

#include <cstdarg>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

namespace {
// Tries a stack buffer first and allocates only for longer text. A formatting error gives an empty
// string.
std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // The first pass reads a copy, since args must still be unread if a second pass is needed.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // The length excludes the terminator, so 255 characters still fit, while 256 take the second
    // pass with 257 bytes.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}
}  // namespace

// Shared with log.cpp.
std::string formatV(const char* format, va_list args) { return vformat(format, args); }

void Trace::setSink(std::FILE* sink) { Engine::current().services.traceSink = sink; }

void Trace::setCallback(std::function<void(const std::string&)> callback)
{
    Engine::current().services.traceCallback = std::move(callback);
}

bool Trace::enabled()
{
    const Engine* e = Engine::running();
    return e && (e->services.traceSink != nullptr || static_cast<bool>(e->services.traceCallback));
}

void Trace::setFrame(std::uint64_t frame) { Engine::current().run.traceFrame = frame; }

std::uint64_t Trace::frame() { return Engine::running() ? Engine::running()->run.traceFrame : 0; }

void Trace::write(const char* channel, const std::string& words)
{
    const Engine* e = Engine::running();  // outside a session there is nothing to write to
    if (!e) return;
    const Services& c = e->services;
    if (!c.traceSink && !c.traceCallback) return;
    // Frame 12, channel "director" and words "end" give "12 director end"; empty words leave no
    // trailing space.
    std::string line = std::to_string(e->run.traceFrame);
    line += ' ';
    line += channel;
    if (!words.empty()) {
        line += ' ';
        line += words;
    }
    if (c.traceSink) {
        std::fwrite(line.data(), 1, line.size(), c.traceSink);
        std::fputc('\n', c.traceSink);
        std::fflush(c.traceSink);  // a crash must not lose the lines before it
    }
    if (c.traceCallback) c.traceCallback(line);
}

void Trace::writef(const char* channel, const char* format, ...)
{
    // Checked before formatting, so a disabled trace costs no string work.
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
    // %g keeps six significant digits: 0.5 stays "0.5", 1234567 becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace engine
