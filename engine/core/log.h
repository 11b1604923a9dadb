#pragma once
// The engine log (printf formats). Every line goes to the trace channel "log" and,
// outside headless runs, to the log output the shell chose (or the Android log on a
// device). Warnings are the lines a player or packager should see: the window keeps
// them on the terminal while everything else goes to a log file.
#include <cstdarg>
#include <cstdio>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A fault worth the terminal's attention (a missing file, a device that failed). The
// trace line is the same as log()'s.
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Android-style log line: priority letter (V, D, I, W, E, F), tag, text. Written to
// the trace channel "alog" and to the platform's log.
void androidLog(char priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Where the running engine's non-trace log output goes: every line to `all`, and
// warnings (Android-style W, E, F lines too) also to `warnings` when that is another
// stream. Null: nowhere. Not owned. A new engine starts with standard error for both
// (Services::logOutput); outside every session the log goes to standard error.
void setLogOutput(std::FILE* all, std::FILE* warnings);
// Headless runs switch it off so only the trace speaks.
void setLogToStderr(bool enabled);

}  // namespace engine
