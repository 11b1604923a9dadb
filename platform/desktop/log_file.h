#pragma once
// A quiet terminal: in a window the engine's log goes to a file in the user's state
// folder ($XDG_STATE_HOME/dressup/dressup.log, else ~/.local/state/dressup/), a new
// one each session; warnings and errors still reach the terminal.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace shell {

// Where the log file goes; empty when neither XDG_STATE_HOME (absolute) nor HOME is set.
std::string logFilePath();

class QuietTerminal {
public:
    // Opens the log file and routes the engine's and SDL's log there: the shell's own
    // lines through an engine of the terminal's, which the session's engine inside it
    // takes its log streams from. On failure the log stays on the terminal, and `error`
    // says why.
    bool open(std::string& error);
    ~QuietTerminal();
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::string path_;
    void* sdlOutput_ = nullptr;  // SDL's own output function and its data, put back at the end
    void* sdlOutputData_ = nullptr;
};

}  // namespace shell
