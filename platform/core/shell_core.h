#pragma once
// What every shell (window, headless runner, browser, Android) does alike around the
// engine: the engine of one session, the window's renderer, and the
// frame step with its background switch. A shell keeps only what is its own: its
// window and events, its script, its loop. Nothing here knows the game: a shell's
// entry point hands it over as its native entry.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/core/engine.h"
#include "platform/core/host_glue.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
}  // namespace engine

namespace shell {

// The engine of one session, with the services installed. Inside a host app (a host
// glue with an application) the session adopts the host's application and bridge and
// leaves them alive; elsewhere it runs the native entry and deletes what it made. On the
// way out the engine is destroyed, so a later session in the same process starts as a
// fresh process would.
class EngineSession {
public:
    EngineSession(engine::Services services, engine::NativeEntry entry);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // The device's start-up: native entry, GL attributes, launch. Inside a host app
    // the host has already run the entry, so only the launch is left. With a
    // `viewName`, the shell's view is made and given to the engine before launch, as a
    // device's glue does (the desktop window's title).
    bool start(const std::string& viewName = {});

    [[nodiscard]] engine::Engine& engine() { return *engine_; }

private:
    engine::NativeEntry entry_;
    bool insideHost_;
    std::unique_ptr<engine::Engine> engine_;
};

// Asks SDL for the GL context the application wants (8/8/8/8, depth 24, stencil 8);
// before the window is made.
void requestGlContext();

// Paces a shell's loop to the frame interval on the system's clock, without racing to
// catch up after a long stall.
class FramePacer {
public:
    FramePacer();
    void waitForNext(double interval);

private:
    std::uint64_t frequency_;
    std::uint64_t next_;
};

// The renderer for a shell's window, handed to the director, with the decoder told
// the largest picture it may make; pictures keep no CPU copy once uploaded. Null (and logged) when SDL refuses.
std::unique_ptr<engine::SdlRenderer> attachWindowRenderer(SDL_Window* window);

// One frame of the director's interval (1/60 s when none is set): the same delta on
// every frame, as in the headless runs. Returns the interval used.
double stepFrame();

// Tells the application about background and foreground once per change, however
// many of the platform's events report it.
class BackgroundSwitch {
public:
    void set(bool background);

private:
    bool background_ = false;
};

}  // namespace shell
