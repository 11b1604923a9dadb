#pragma once
// The engine of one session: what the shell installs, the game's application, the
// autorelease pool and the state of the run. A shell's session makes one and destroys
// it when the session ends; its members are destroyed in reverse order of declaration,
// so the run (scenes, actions, pictures) goes first, while the services it may still
// call are there. A second session in the same process starts from nothing, as a
// fresh process would.
//
// The engine's code reaches the running engine through Engine::current(), the one
// static the engine keeps: the constructor sets it, the destructor puts back the one
// before (engines nest, as a test's engine around a runner's). The game never sees the
// engine: Director::instance(), TextureCache::instance() and the rest forward to it.
//
// Statics left in engine/ on purpose, none of which can change an output:
// Director::instance() (stateless), the silent AudioPlayer (stateless), SDL_image's
// one IMG_Init (a library's own start-up) and the JNI backend (one VM per process,
// outliving the threads that call it).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/emitter_list.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class ActionManager;
class Application;
class EventDispatcher;
class GLView;
class ImageDecoder;
class AudioPlayer;
class ParticleSystem;
struct ParticleFileRead;
class PictureSource;
class Renderer;
class Scene;
class Texture;
class TextureCache;
namespace host {
class Backend;
}

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// What a shell hands to the engine for one session; nothing is owned.
struct Services {
    std::FILE* traceSink = nullptr;
    std::function<void(const std::string&)> traceCallback;
    ImageDecoder* decoder = nullptr;
    PictureSource* pictureSource = nullptr;  // pictures still on their way (browser)
    int decodeWorkers = -1;  // picture decode threads; < 0: the cores less one
    std::string assetRoot = "assets";
    AudioPlayer* audio = nullptr;  // null: a silent player
    host::Backend* host = nullptr;
    // Makes the view the game asks for; empty: a 768 x 1024 view.
    std::function<GLView*(const std::string& name)> viewFactory;
    // Where the log goes besides the trace: every line to `logOutput`, warnings also to
    // `logWarnings` when that is another stream. Null: nowhere.
    std::FILE* logOutput = stderr;
    std::FILE* logWarnings = nullptr;
    // A host app's (Android): made by its glue before the session, which only adopts it.
    Application* application = nullptr;
    GLContextAttrs contextAttrs;
};

// One run of the game: the scenes, their actions, listeners and emitters, the
// pictures in use, and the director's frame state.
struct RunState {
    RunState();
    ~RunState();
    RunState(RunState&&) noexcept;
    RunState& operator=(RunState&&) noexcept;

    RefPtr<GLView> view;
    RefPtr<Scene> running;
    RefPtr<Scene> next;
    bool ended = false;
    bool endRequested = false;
    bool stats = true;
    bool animating = true;
    double interval = 1.0 / 60.0;
    std::uint64_t frames = 0;
    Renderer* renderer = nullptr;  // not owned
    // The picture may have changed since the last frame drawn: a still screen is not
    // drawn again (only drawing is skipped; the frame itself still runs).
    bool redraw = true;
    bool drewLastFrame = false;
    std::uint64_t framesDrawn = 0;

    std::unique_ptr<ActionManager> actions;
    std::unique_ptr<EventDispatcher> dispatcher;
    EmitterList particles;  // the emitters that still need frames
    std::unique_ptr<TextureCache> textures;
    std::uint64_t arrival = 0;  // order of arrival handed to the next child added
    std::uint32_t emitters = 0;  // particle emitters made, each seeded by its number
    std::uint64_t traceFrame = 0;
    std::set<std::string> particleProblems;  // logged once per run, however often a file is asked for
    // Particle files read once per run (assets do not change under a run); the ones a
    // screen asked to have read before its emitters are made, in order.
    std::map<std::string, std::unique_ptr<ParticleFileRead>> particleFiles;
    std::vector<std::string> particleFilesAhead;
};

class Engine {
public:
    explicit Engine(Services services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Calling it with none is a programming error: it aborts.
    static Engine& current();
    // Null outside every session (what may run there: the trace, the log, the host calls).
    static Engine* running();

    // The running view's visible size and origin (zero without a view).
    [[nodiscard]] Size visibleSize() const;
    [[nodiscard]] Vec2 visibleOrigin() const;

    Services services;
    Application* application = nullptr;  // the game's, or the host app's

    AutoreleasePool pool;
    RunState run;

private:
    Engine* previous_;
};

// Something that shows changed (a node, a texture, an emitter, the window): the next
// frame is drawn. Nothing outside a session.
void requestRedraw();

}  // namespace engine
