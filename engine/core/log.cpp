#include "engine/core/log.h"

#include <cstdio>
#include <string>

#include "engine/core/trace.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

std::string formatV(const char* format, va_list args);  // trace.cpp

namespace {
bool g_toStderr = true;

#ifdef __ANDROID__
int androidPriority(char p)
{
    switch (p) {
    case 'V': return ANDROID_LOG_VERBOSE;
    case 'D': return ANDROID_LOG_DEBUG;
    case 'I': return ANDROID_LOG_INFO;
    case 'W': return ANDROID_LOG_WARN;
    case 'E': return ANDROID_LOG_ERROR;
    case 'F': return ANDROID_LOG_FATAL;
    default: return ANDROID_LOG_DEFAULT;
    }
}
#endif
}  // namespace

void setLogToStderr(bool enabled) { g_toStderr = enabled; }

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    Trace::write("log", text);
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "engine", "%s", text.c_str());
#else
    if (g_toStderr) std::fprintf(stderr, "%s\n", text.c_str());
#endif
}

void androidLog(char priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    const std::string safeTag = tag ? tag : "";
    Trace::write("alog", std::string(1, priority) + " " + safeTag + " " + text);
#ifdef __ANDROID__
    __android_log_print(androidPriority(priority), safeTag.c_str(), "%s", text.c_str());
#else
    if (g_toStderr) std::fprintf(stderr, "%c/%s: %s\n", priority, safeTag.c_str(), text.c_str());
#endif
}

}  // namespace engine
