#pragma once
// A slip on the command line must not destroy the input or mix two outputs: an output
// that names the script, or a file another output of the same run writes, is refused
// before anything is written. Files are compared as the system sees them (device and
// inode when they exist, the resolved path when not); "-" and character devices
// (/dev/null) may be shared.
#include <string>
#include <vector>

#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"

namespace shell {

struct NamedPath {
    std::string what;  // "--trace", "script:3: screenshot" ...
    std::string path;
};

// The files the script's screenshot, photo and dump commands write ("-" left out).
std::vector<NamedPath> scriptOutputs(const std::vector<ScriptCommand>& commands);

// False with a one-line `error` when an output names the script, or two outputs name
// one file (a script may write the same screenshot twice: one output, written anew).
bool checkOutputPaths(const RunnerOptions& options, const std::vector<NamedPath>& scriptFiles, std::string& error);

}  // namespace shell
