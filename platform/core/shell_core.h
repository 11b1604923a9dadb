#pragma once
// What every shell (window, headless runner, browser) does alike around the engine:
// installing the engine's services and removing them again, the
// window's renderer, and the frame step with its background switch. A shell keeps
// only what is its own: its window and events, its script, its loop.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class AudioPlayer;
class GLView;
class ImageDecoder;
class PictureSource;
class SdlRenderer;
namespace host {
class Backend;
}
}  // namespace engine

namespace shell {

// What a shell hands to the engine for one run; nothing is owned.
struct Services {
    std::FILE* traceSink = nullptr;
    std::function<void(const std::string&)> traceCallback;
    engine::ImageDecoder* decoder = nullptr;
    // Pictures still on their way (the browser's download); null elsewhere.
    engine::PictureSource* pictureSource = nullptr;
    std::string assetRoot;
    engine::AudioPlayer* audio = nullptr;
    // Null inside a host app, whose own bridge was installed before the shell ran.
    engine::host::Backend* host = nullptr;
    // Empty: keep the factory already set (or the engine's default view).
    std::function<engine::GLView*(const std::string& name)> viewFactory;
};

// Installs the services for its lifetime. On the way out the run is purged and the
// engine's context is cleared, so a later run in the same process starts as a fresh
// process would; inside a host app the host's application and bridge stay.
class EngineSession {
public:
    explicit EngineSession(Services services);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // The device's start-up: native entry, GL attributes, launch. Inside a host app
    // the host has already run the entry, so only the launch is left. With a
    // `viewName`, the shell's view is made and given to the engine before launch, as a
    // device's glue does (the desktop window's title).
    bool start(const std::string& viewName = {});

private:
    bool insideHost_;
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
