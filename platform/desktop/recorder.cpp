/*
 * Turns a played session into script lines. Frames are only counted as they run; the next event,
 * or the end of the session, first writes that count, so each event follows the frames that came
 * before it. The file has to be opened first, since events arriving while it is closed are
 * dropped. Write errors stay in the output file object and come out when the session is finished.
 */
#include "platform/desktop/recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/script.h"

namespace shell {

std::string SessionRecorder::dumpPath(const std::string& path) { return path + ".dump.json"; }

std::string exactNumber(float value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    float back = 0;
    // Nine significant digits are enough to tell floats apart: 0.1f becomes 0.100000001. The check
    // uses the script's own parser, since that is what reads the text back; if it disagrees, 17
    // digits spell out the widened double.
    if (!parseNumber(text, back) || back != value) std::snprintf(text, sizeof text, "%.17g", double(value));
    return text;
}

std::string SessionRecorder::argsLine(const RunnerOptions& options)
{
    std::string line = "# args: --size " + std::to_string(int(options.size.width)) + "x" +
                       std::to_string(int(options.size.height)) + " --start " + options.start;
    // The launch sets the model only then; leaving it out keeps "no model chosen".
    if (options.modelGiven || options.start != "title") line += " --model " + std::to_string(options.model);
    if (!options.hostLacks.empty()) {
        std::string names;
        // The set is sorted, so the same names give the same line in whatever order they were
        // added.
        for (const std::string& n : options.hostLacks) names += (names.empty() ? "" : ",") + n;
        line += " --host-lacks " + names;
    }
    return line;
}

bool SessionRecorder::open(const std::string& path, const RunnerOptions& options, std::string& error, int& status)
{
    status = 2;
    if (!out_.open(path)) {
        error = problem();
        return false;
    }
    path_ = path;
    status = 1;
    if (!out_.write(argsLine(options) +
                    "\n# a session played in a window; replay: dressup --headless --script <this file>\n")) {
        error = problem();
        return false;
    }
    return true;
}

void SessionRecorder::flushFrames()
{
    // Two events within one frame get no "frames" line between them.
    if (pending_ == 0) return;
    out_.write("frames " + std::to_string(pending_) + '\n');
    pending_ = 0;
}

void SessionRecorder::line(const std::string& text)
{
    if (!isOpen()) return;
    flushFrames();
    out_.write(text + '\n');  // straight to the file: a session that crashes still leaves its script
}

void SessionRecorder::touch(engine::TouchPhase phase, const engine::Vec2& p)
{
    using engine::TouchPhase;
    const char* name = phase == TouchPhase::Began   ? "down"
                       : phase == TouchPhase::Moved ? "move"
                       : phase == TouchPhase::Ended ? "up"
                                                    : "cancel";
    line(std::string(name) + " " + exactNumber(p.x) + " " + exactNumber(p.y));
}

void SessionRecorder::key(engine::KeyCode code, bool pressed)
{
    // A key without a script name is left out, as the parser would reject the line; the pending
    // frames stay counted for the next event.
    if (const char* name = keyName(code)) line(std::string(pressed ? "keydown " : "keyup ") + name);
}

bool SessionRecorder::finish(const std::string& dump, std::string& error)
{
    if (!isOpen()) return true;
    flushFrames();
    // Also fails if an earlier line could not be written, since that error is still kept.
    if (!out_.close()) {
        error = problem();
        return false;
    }
    // Hides the member function of the same name, so the "--record: " prefix is added by hand
    // below.
    std::string problem;
    if (!writeWholeFile(dumpPath(path_), dump + '\n', problem)) {
        error = "--record: " + problem;
        return false;
    }
    return true;
}

}  // namespace shell
