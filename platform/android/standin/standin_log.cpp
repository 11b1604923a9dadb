// Android's log over standard error, one line per message in logcat's brief form.
#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {
char letter(int prio)
{
    switch (prio) {
    case ANDROID_LOG_VERBOSE: return 'V';
    case ANDROID_LOG_DEBUG: return 'D';
    case ANDROID_LOG_INFO: return 'I';
    case ANDROID_LOG_WARN: return 'W';
    case ANDROID_LOG_ERROR: return 'E';
    case ANDROID_LOG_FATAL: return 'F';
    default: return 'D';
    }
}
std::mutex& lineLock()
{
    static std::mutex lock;
    return lock;
}
}  // namespace

extern "C" int __android_log_write(int prio, const char* tag, const char* text)
{
    // Threads (decoders, sound) log too: a line is never cut by another.
    std::lock_guard<std::mutex> hold(lineLock());
    const int n = std::fprintf(stderr, "%c/%s: %s\n", letter(prio), tag ? tag : "", text ? text : "");
    std::fflush(stderr);
    return n < 0 ? -1 : n;
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(size > 0 ? std::size_t(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    return __android_log_write(prio, tag, text.c_str());
}
