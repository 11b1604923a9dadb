#pragma once
// The engine log (printf formats). Every line goes to the trace channel "log" and,
// outside headless runs, to standard error (or the Android log on a device).
#include <cstdarg>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Android-style log line: priority letter (V, D, I, W, E, F), tag, text. Written to
// the trace channel "alog" and to the platform's log.
void androidLog(char priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Where non-trace log output goes; headless runs switch it off so only the trace speaks.
void setLogToStderr(bool enabled);

}  // namespace engine
