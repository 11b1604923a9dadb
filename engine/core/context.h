#pragma once
// Everything the engine keeps for the whole process, in one object that every reader
// can see. A shell fills in what it installs (trace output, decoder, audio, host, view
// factory) and clears it with `context() = {}` when it stops; Director::purge() resets
// `run`, the state of one run of the game. Nodes reach their action manager and event
// dispatcher here, below the director, never by calling up into it.
#include <cstdint>
#include <cstdio>
#include <functional>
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
};

struct Context {
    // Installed by the shell (none owned).
    std::FILE* traceSink = nullptr;
    std::function<void(const std::string&)> traceCallback;
    ImageDecoder* decoder = nullptr;
    PictureSource* pictureSource = nullptr;  // pictures still on their way (browser)
    int decodeWorkers = -1;  // picture decode threads; < 0: the cores less one
    std::string assetRoot = "assets";
    void (*textureReleaseHook)(Texture*) = nullptr;  // the renderer frees its GPU copy
    AudioPlayer* audio = nullptr;                     // null: a silent player
    host::Backend* host = nullptr;
    std::function<GLView*(const std::string& name)> viewFactory;

    // Set by the game.
    GLContextAttrs contextAttrs;
    Application* application = nullptr;

    AutoreleasePool pool;
    RunState run;

    // The running view's visible size and origin (zero without a view).
    [[nodiscard]] Size visibleSize() const;
    [[nodiscard]] Vec2 visibleOrigin() const;
};

// The process's context. Never destroyed: nodes that die during static destruction
// still reach it.
Context& context();

// Something that shows changed (a node, a texture, an emitter, the window): the next
// frame is drawn.
void requestRedraw();

}  // namespace engine
