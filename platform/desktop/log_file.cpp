/*
 * Sends the engine's and SDL's log lines to one file for as long as a QuietTerminal lives. open()
 * finds the path, makes the folder and opens the file, and only then redirects both logs, so a
 * failure leaves them as they were. The destructor takes both off the file before closing it.
 */
#include "platform/desktop/log_file.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace shell {

namespace {

const char* priorityName(SDL_LogPriority priority)
{
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE: return "VERBOSE";
    case SDL_LOG_PRIORITY_DEBUG: return "DEBUG";
    case SDL_LOG_PRIORITY_INFO: return "INFO";
    case SDL_LOG_PRIORITY_WARN: return "WARN";
    case SDL_LOG_PRIORITY_ERROR: return "ERROR";
    default: return "CRITICAL";
    }
}

// SDL's lines in SDL's own form, warnings on the terminal too.
void sdlLogToFile(void* file, int, SDL_LogPriority priority, const char* message)
{
    auto* f = static_cast<std::FILE*>(file);
    std::fprintf(f, "%s: %s\n", priorityName(priority), message);
    // Flushed after each line, so the file is up to date even if the program ends abruptly.
    std::fflush(f);
    if (priority >= SDL_LOG_PRIORITY_WARN) std::fprintf(stderr, "%s: %s\n", priorityName(priority), message);
}

}  // namespace

std::string logFilePath()
{
    namespace fs = std::filesystem;
    fs::path state;
    // Only an absolute XDG_STATE_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') state = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) state = fs::path(home) / ".local" / "state";
    else return {};
    // XDG_STATE_HOME=/s gives /s/dressup/dressup.log, whatever HOME says.
    return (state / "dressup" / "dressup.log").string();
}

bool QuietTerminal::open(std::string& error)
{
    path_ = logFilePath();
    if (path_.empty()) {
        error = "no state folder for the log file (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // A folder that already exists is no error, and `ec` takes the failures that would otherwise
    // throw.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path_ + ": " + std::strerror(errno);
        return false;
    }
    engine::Services services;
    services.logOutput = file_;
    services.logWarnings = stderr;
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    SDL_LogOutputFunction previous = nullptr;
    SDL_LogGetOutputFunction(&previous, &sdlOutputData_);
    // Held as void*, so it must be cast back to SDL's function type before it is handed over
    // again.
    sdlOutput_ = reinterpret_cast<void*>(previous);
    SDL_LogSetOutputFunction(sdlLogToFile, file_);
    return true;
}

QuietTerminal::~QuietTerminal()
{
    // Null when open() failed or was not called: nothing was redirected, so there is nothing to
    // put back.
    if (!file_) return;
    engine_.reset();
    // Must come before fclose(), or a late SDL line would be written to a closed stream.
    SDL_LogSetOutputFunction(reinterpret_cast<SDL_LogOutputFunction>(sdlOutput_), sdlOutputData_);
    std::fclose(file_);
}

}  // namespace shell
