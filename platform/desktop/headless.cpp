// The headless runner: no window, no sound device; a script drives the game and
// everything it does goes to the trace.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/application.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "platform/core/focus.h"
#include "platform/core/overlay.h"
#include "platform/core/photo.h"
#include "platform/core/shell_core.h"
#include "platform/desktop/dump.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/output_file.h"
#include "platform/desktop/output_paths.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"
#include "platform/desktop/session.h"

namespace shell {

namespace {

// The game's time moves by this fixed step each frame, whatever the wall clock does, so a script
// gives the same steps with or without --realtime.
constexpr float kFrame = float(1.0 / 60.0);

// False after one line on `err` when the trace or the frame times could not be written.
bool outputsWritten(const OutputFile& trace, const FrameClock& clock, std::ostream& err)
{
    // One line at most: when both files have failed, only the trace is named.
    if (trace.failed()) err << "--trace: " << trace.problem() << '\n';
    else if (clock.failed()) err << "--frame-times: " << clock.problem() << '\n';
    else return true;
    return false;
}

// Plays the parsed commands against the running director, one after another. Commands that need
// time go through frames(), touches and keys call input() first, and a command that returns false
// ends the script with status 1. It keeps references, so the session, both output files and the
// error stream must outlive it.
class ScriptRun {
public:
    ScriptRun(Session& session, OutputFile& trace, FrameClock& clock, std::function<void()> afterFrame,
              std::ostream& err)
        : session_(session), trace_(trace), clock_(clock), afterFrame_(std::move(afterFrame)), err_(err)
    {
    }

    // 0, or 1 when an output file cannot be written.
    int run(const std::vector<ScriptCommand>& commands)
    {
        auto* director = engine::Director::instance();
        for (const ScriptCommand& c : commands) {
            // A game that ends itself stops the script early but is no failure: the commands left
            // over are dropped, and the status is still 0 if the outputs are good.
            if (director->hasEnded() || !outputsOk()) break;
            if (!execute(c)) return 1;
        }
        return outputsOk() ? 0 : 1;
    }

    // False, after one line on `err`, once the trace or the frame times could not be written.
    bool outputsOk()
    {
        // The failure is told once. Later calls return false without another line, and reported()
        // lets the caller skip its own message.
        if (reported_) return false;
        if (outputsWritten(trace_, clock_, err_)) return true;
        reported_ = true;
        return false;
    }
    [[nodiscard]] bool reported() const { return reported_; }

private:
    bool ended() const { return engine::Director::instance()->hasEnded(); }

    // A disk that fills stops the run at the frame where it happened.
    void frames(std::uint64_t n)
    {
        auto* director = engine::Director::instance();
        // The conditions are tested before each frame, so a count of 100 stops after 40 frames if
        // the game ends in the fortieth.
        for (std::uint64_t i = 0; i < n && !ended() && !trace_.failed() && !clock_.failed(); ++i) {
            clock_.waitForFrame(kFrame);
            clock_.begin();
            director->mainLoop(kFrame);
            // Asked after mainLoop(), so the number and the drawn flag belong to the frame just
            // run.
            clock_.end(director->frameCount(), director->drewLastFrame());
            if (afterFrame_) afterFrame_();
        }
    }

    // Input is handled at the start of the frame that follows it.
    void input()
    {
        // The wait comes before begin() so that sleeping is not counted as work. The frame that
        // follows finds the wait done and the start set, so the same two calls in frames() change
        // nothing and the input's cost lands in that frame's line.
        clock_.waitForFrame(kFrame);
        clock_.begin();
    }

    bool execute(const ScriptCommand& c)
    {
        using Kind = ScriptCommand::Kind;
        auto* director = engine::Director::instance();
        switch (c.kind) {
        case Kind::Frames:
            frames(c.count);
            break;
        case Kind::Touch:
            input();
            director->handleTouch(c.phase, 0, {c.x, c.y});
            break;
        case Kind::Tap:
            input();
            director->handleTouch(engine::TouchPhase::Began, 0, {c.x, c.y});
            // The press gets a frame of its own before the release, so a tap costs two frames. If
            // the game ends in the first, the release is not sent.
            frames(1);
            if (ended()) break;
            input();
            director->handleTouch(engine::TouchPhase::Ended, 0, {c.x, c.y});
            frames(1);
            break;
        case Kind::Key:
            input();
            director->handleKey(c.key, true);
            // One frame between press and release. Unlike a tap, a key runs no frame after its
            // release; the next command that runs frames does that.
            frames(1);
            if (ended()) break;
            input();
            director->handleKey(c.key, false);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            input();
            director->handleKey(c.key, c.kind == Kind::KeyDown);
            break;
        case Kind::Background:
            engine::enterBackground();
            break;
        case Kind::Foreground:
            engine::enterForeground();
            break;
        case Kind::Screenshot:
            return screenshot(c);
        case Kind::Dump:
            return dump(c);
        case Kind::State:
            engine::Trace::write("state", screenState(*director));
            break;
        case Kind::Nav:
            navigate(c.nav);
            break;
        case Kind::Photo:
            return photo(c);
        }
        return true;
    }

    // Arrows move the ring at once; select is a tap at the focused target's centre
    // (the `tap` command's frames), or only shows the ring when nothing was focused.
    void navigate(engine::NavKey key)
    {
        auto* director = engine::Director::instance();
        if (key != engine::NavKey::Select) {
            ring_.move(key);
            return;
        }
        engine::Vec2 p;
        // With nothing focused there is no point to tap, so no touch is sent and no frame is run.
        if (!ring_.tapPoint(p)) return;
        input();
        director->handleTouch(engine::TouchPhase::Began, 0, p);
        frames(1);
        if (ended()) return;
        input();
        director->handleTouch(engine::TouchPhase::Ended, 0, p);
        frames(1);
    }

    // Outside the showcase nothing is written, and the script goes on.
    bool photo(const ScriptCommand& c)
    {
        engine::Image image;
        std::string problem;
        if (!camera_.take(image, problem)) {
            err_ << "script:" << c.line << ": photo: " << problem << "; nothing written\n";
            return true;
        }
        std::vector<std::uint8_t> png;
        if (!session_.decoder().encodePng(image, png)) {
            err_ << "script:" << c.line << ": cannot write photo '" << c.file << "': the picture cannot be made\n";
            return false;
        }
        if (!writeWholeFile(c.file, {reinterpret_cast<const char*>(png.data()), png.size()}, problem)) {
            // The problem text begins with "cannot write ", 13 characters, and the new word goes
            // in after them: "cannot write photo 'x': why". A text shorter than that would make
            // insert() throw.
            err_ << "script:" << c.line << ": " << problem.insert(std::strlen("cannot write "), "photo ") << '\n';
            return false;
        }
        return true;
    }

    bool screenshot(const ScriptCommand& c)
    {
        auto* director = engine::Director::instance();
        // Read on each call but used only for the first screenshot, which fixes the renderer's
        // size for the whole run.
        const engine::Size size = director->visibleSize();
        // One software renderer for the whole run: it keeps the textures it uploaded.
        if (!offscreen_) offscreen_ = engine::SdlRenderer::createOffscreen(int(size.width), int(size.height));
        engine::Image image;
        std::vector<std::uint8_t> png;
        if (offscreen_) {
            // The focus ring, when the script moved it, is part of what a player sees.
            OverlayRenderer overlay(*offscreen_, &ring_);
            // The current scene is drawn once more, through the overlay into the offscreen
            // renderer, and capture() then takes the picture. mainLoop() is not called, so a
            // screenshot adds no frame to the run.
            director->drawScene(overlay);
            offscreen_->capture(image);
        }
        // A renderer that could not be made and a picture that could not be encoded end in the
        // same message. The pointer is tested first, so an image that was never drawn is not
        // encoded.
        if (!offscreen_ || !session_.decoder().encodePng(image, png)) {
            err_ << "script:" << c.line << ": cannot write screenshot '" << c.file << "': the picture cannot be made\n";
            return false;
        }
        std::string problem;
        if (!writeWholeFile(c.file, {reinterpret_cast<const char*>(png.data()), png.size()}, problem)) {
            err_ << "script:" << c.line << ": " << screenshotProblem(problem) << '\n';
            return false;
        }
        return true;
    }

    bool dump(const ScriptCommand& c)
    {
        const std::string json = dumpScene(*engine::Director::instance());
        // With "-" the JSON becomes an entry in the trace, in order with the other events; a named
        // file gets it alone, with a newline at its end.
        if (c.file == "-") {
            engine::Trace::write("dump", json);
            return true;
        }
        std::string problem;
        if (!writeWholeFile(c.file, json + '\n', problem)) {
            err_ << "script:" << c.line << ": " << problem.insert(std::strlen("cannot write "), "dump ") << '\n';
            return false;
        }
        return true;
    }

    // "cannot write 'x': why" -> "cannot write screenshot 'x': why"
    static std::string screenshotProblem(std::string problem)
    {
        return problem.insert(std::strlen("cannot write "), "screenshot ");
    }

    Session& session_;
    OutputFile& trace_;
    FrameClock& clock_;
    std::function<void()> afterFrame_;
    std::ostream& err_;
    std::unique_ptr<engine::SdlRenderer> offscreen_;
    // Moved by navigate() and drawn by screenshot(), so it keeps its place from one command to the
    // next.
    FocusRing ring_;
    PhotoCamera camera_;
    bool reported_ = false;
};

}  // namespace

// Returns 2 when something is wrong before the session starts (script, arguments, paths, output
// files), 1 when the launch, a command or an output fails later, and 0 otherwise.
int runHeadless(const RunnerOptions& commandLine, std::istream& script, std::ostream& err)
{
    std::vector<ScriptCommand> commands;
    std::string error, args;
    if (!parseScript(script, commands, error, &args)) {
        err << error << '\n';
        return 2;
    }
    // A recorded session (or a scenario) names the device it was played on.
    RunnerOptions options = commandLine;
    if (!applyScriptArguments(args, options, error)) {
        err << "script:1: " << error << '\n';
        return 2;
    }

    // Needs the script's own arguments applied and its commands parsed, and comes before the trace
    // is opened, so a refused path is reported before this function opens any output.
    if (!checkOutputPaths(options, scriptOutputs(commands), error)) {
        err << "dressup: " << error << '\n';
        return 2;
    }

    OutputFile trace;
    if (!trace.open(options.tracePath.empty() ? "-" : options.tracePath)) {
        err << "--trace: " << trace.problem() << '\n';
        return 2;
    }

    FrameClock clock(options.frameTimesPath, options.realtime);
    if (!clock.ok()) {
        err << "--frame-times: " << clock.problem() << '\n';
        return 2;
    }

    const engine::Size size = options.size;
    const engine::Vec2 origin = options.origin;
    auto views = [size, origin](const std::string& name) { return new engine::GLView(name, size, origin); };

    // The audio player, the null renderer and the two output files are declared outside the block
    // below, so they outlive the session that uses them.
    engine::RecordingAudioPlayer audio;
    engine::NullRenderer nullRenderer;
    int status = 0;
    bool reported = false;
    {
        Session session(options, &trace, &audio, {}, {}, views);
        engine::Director::instance()->setRenderer(options.frameRenderer ? options.frameRenderer : &nullRenderer);
        clock.begin();
        const bool started = session.start();
        clock.end(0);
        if (!started) {
            err << "dressup: the application did not launch\n";
            status = 1;
        } else {
            ScriptRun run(session, trace, clock, options.afterFrame, err);
            status = run.run(commands);
            reported = run.reported();
        }
    }
    // The session's teardown writes too; then both files must close cleanly.
    const bool closed = trace.close() & clock.close();
    // Both closes have run by now, since & does not stop at the first failure as && would. If the
    // run has already told of a failure, the status is 1 and no second line is written.
    if (!reported && (!closed || trace.failed() || clock.failed())) {
        outputsWritten(trace, clock, err);
        status = 1;
    }
    return status;
}

int runHeadless(const RunnerOptions& options, std::ostream& err)
{
    if (options.scriptPath == "-") return runHeadless(options, std::cin, err);
    std::ifstream in(options.scriptPath);
    if (!in) {
        err << "script:0: cannot read '" << options.scriptPath << "': " << std::strerror(errno) << '\n';
        return 2;
    }
    return runHeadless(options, in, err);
}

}  // namespace shell
