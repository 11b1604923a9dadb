/*
 * Compares the files a run would write with each other and with the script it reads. Each path is
 * turned into an identity string; outputs named by options are listed first, then those from
 * script commands, and one pass looks each identity up among those already seen. Paths are only
 * examined, not created.
 */
#include "platform/desktop/output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>

#include "platform/desktop/recorder.h"

namespace shell {

namespace {

// The file's identity, or nothing for one that may be shared.
std::optional<std::string> identity(const std::string& path)
{
    if (path.empty() || path == "-") return std::nullopt;
    struct stat st{};
    // stat follows symbolic links, so a link, hard or symbolic, gets the same identity as the file
    // it leads to.
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISCHR(st.st_mode)) return std::nullopt;
        return "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    // For a file that does not exist yet, "a.json" and "./a.json" resolve to one path. If
    // resolving fails, the path is compared as given.
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return "path " + (ec ? path : resolved.string());
}

std::string inQuotes(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::vector<NamedPath> scriptOutputs(const std::vector<ScriptCommand>& commands)
{
    std::vector<NamedPath> out;
    for (const ScriptCommand& c : commands) {
        using Kind = ScriptCommand::Kind;
        const char* what = c.kind == Kind::Screenshot ? "screenshot"
                           : c.kind == Kind::Dump     ? "dump"
                           : c.kind == Kind::Photo    ? "photo"
                                                      : nullptr;
        if (what && c.file != "-") out.push_back({"script:" + std::to_string(c.line) + ": " + what, c.file});
    }
    return out;
}

bool checkOutputPaths(const RunnerOptions& options, const std::vector<NamedPath>& scriptFiles, std::string& error)
{
    std::vector<NamedPath> outputs = {{"--trace", options.tracePath}, {"--frame-times", options.frameTimesPath}};
    if (!options.recordPath.empty()) {
        outputs.push_back({"--record", options.recordPath});
        // Finishing a recording also writes a dump beside the script, so that name is taken too.
        outputs.push_back({"--record's dump", SessionRecorder::dumpPath(options.recordPath)});
    }
    const std::size_t fromOptions = outputs.size();
    outputs.insert(outputs.end(), scriptFiles.begin(), scriptFiles.end());

    const std::optional<std::string> script = options.headless ? identity(options.scriptPath) : std::nullopt;
    std::map<std::string, std::size_t> seen;  // identity -> first output naming it
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const std::optional<std::string> id = identity(outputs[i].path);
        // An option left unset has an empty path and is skipped here.
        if (!id) continue;
        if (script && *id == *script) {
            error = outputs[i].what + ": " + inQuotes(outputs[i].path) + " is the script being run; it would be overwritten";
            return false;
        }
        const auto [it, added] = seen.emplace(*id, i);
        // emplace keeps the earlier entry, so it->second is the first output with this file.
        // Without --record, fromOptions is 2: two screenshots at 2 and 3 may share a file, while a
        // dump at 2 naming the --trace file at 0 is refused.
        const bool bothFromScript = it->second >= fromOptions && i >= fromOptions;
        if (!added && !bothFromScript) {
            error = outputs[i].what + ": " + inQuotes(outputs[i].path) + " is also the file of " +
                    outputs[it->second].what + "; each output needs a file of its own";
            return false;
        }
    }
    return true;
}

}  // namespace shell
