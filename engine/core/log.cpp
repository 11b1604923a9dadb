/*
 * Turns printf-style messages into text and sends each one first to the trace, then to a log. On
 * Android that log is the system's; elsewhere it is the pair of streams held in the running
 * engine's services, or standard error when no engine runs. Plain and warning lines share one
 * path, while Android-style lines build their own prefix and join it at the output step.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/trace.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

std::string formatV(const char* format, va_list args);  // trace.cpp

namespace {
#ifndef __ANDROID__
void emit(bool warning, const char* prefix, const std::string& text)
{
    // Outside a session the log goes to standard error.
    Engine* e = Engine::running();
    std::FILE* all = e ? e->services.logOutput : stderr;
    std::FILE* warnings = e ? e->services.logWarnings : nullptr;
    // A warning stream equal to the main one becomes null here, so the line is not printed twice.
    for (std::FILE* f : {all, warning && warnings != all ? warnings : nullptr}) {
        if (!f) continue;
        std::fprintf(f, "%s%s\n", prefix, text.c_str());
        if (f == stderr) continue;
        // Flushed line by line: a crash must not lose the lines before it. A log file
        // that cannot be written (a full disk) is said once, and the log moves to the terminal.
        if (std::fflush(f) != 0 || std::ferror(f)) {
            std::fprintf(stderr, "dressup: the log file cannot be written (%s); the log goes to the terminal\n%s%s\n",
                         std::strerror(errno), prefix, text.c_str());
            // Both streams change, so later lines skip the broken file and the notice is not
            // repeated. Returning here also keeps a warning from reaching standard error a second
            // time when that is the warning stream.
            if (e) e->services.logOutput = stderr, e->services.logWarnings = nullptr;
            return;
        }
    }
}
#endif

#ifdef __ANDROID__
// An unknown letter falls back to the default priority instead of dropping the line.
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

// Needs a running engine: Engine::current() aborts without one, whereas logging itself works
// outside a session.
void setLogOutput(std::FILE* all, std::FILE* warnings)
{
    Services& s = Engine::current().services;
    s.logOutput = all;
    s.logWarnings = warnings;
}

void setLogToStderr(bool enabled) { setLogOutput(enabled ? stderr : nullptr, nullptr); }

namespace {
void logLine(bool warning, const char* format, va_list args)
{
    // Formatted once, because reading the arguments uses up the va_list; the trace and the log
    // then share the text.
    const std::string text = formatV(format, args);
    Trace::write("log", text);
#ifdef __ANDROID__
    // The text goes in as a "%s" argument, so a percent sign inside it is not read as a format.
    __android_log_print(warning ? ANDROID_LOG_WARN : ANDROID_LOG_DEBUG, "engine", "%s", text.c_str());
#else
    emit(warning, "", text);
#endif
}
}  // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(false, format, args);
    va_end(args);
}

void logWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(true, format, args);
    va_end(args);
}

void androidLog(char priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    const std::string safeTag = tag ? tag : "";
    // Trace and log differ in layout: 'W', "net", "slow" is traced as "W net slow" but logged as
    // "W/net: slow".
    Trace::write("alog", std::string(1, priority) + " " + safeTag + " " + text);
#ifdef __ANDROID__
    __android_log_print(androidPriority(priority), safeTag.c_str(), "%s", text.c_str());
#else
    const bool warning = priority == 'W' || priority == 'E' || priority == 'F';
    emit(warning, (std::string(1, priority) + "/" + safeTag + ": ").c_str(), text);
#endif
}

}  // namespace engine
