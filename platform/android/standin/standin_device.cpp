// The phone's answers to device.h where there is no phone: the display's size from
// DRESSUP_DISPLAY ("1080x1920"), else 768x1024; the engine's log into the stand-in's
// Android log, tagged and leveled as the engine writes it on a phone.
#include <android/log.h>
#include <stdio.h>

#include <cstdlib>
#include <string>

#include "platform/android/shell/device.h"

namespace shell::device {

bool displaySize(int& width, int& height)
{
    width = 768;
    height = 1024;
    const char* given = std::getenv("DRESSUP_DISPLAY");
    if (!given) return true;
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(given, "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

namespace {
// The engine writes each line whole with its newline; a line may still come in pieces.
ssize_t writeLines(void* cookie, const char* data, size_t size)
{
    auto* pending = static_cast<std::string*>(cookie);
    pending->append(data, size);
    for (std::size_t end; (end = pending->find('\n')) != std::string::npos;) {
        __android_log_write(ANDROID_LOG_DEBUG, "engine", pending->substr(0, end).c_str());
        pending->erase(0, end + 1);
    }
    return ssize_t(size);
}
}  // namespace

std::FILE* engineLog()
{
    static std::string pending;
    static std::FILE* stream = fopencookie(&pending, "w", cookie_io_functions_t{nullptr, writeLines, nullptr, nullptr});
    if (stream) setvbuf(stream, nullptr, _IOLBF, 0);
    return stream;
}

}  // namespace shell::device
