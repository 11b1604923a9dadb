// The engine's constructors and teardown need the types of the folders above core/;
// its header names them only, so that every part of the engine can include it.
#include "engine/core/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/action.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/input/events.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/particle_file.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
Engine* g_current = nullptr;  // the one documented static: see engine.h
}  // namespace

RunState::RunState()
    : actions(std::make_unique<ActionManager>()),
      dispatcher(std::make_unique<EventDispatcher>()),
      textures(std::make_unique<TextureCache>())
{
}

RunState::~RunState() = default;
RunState::RunState(RunState&&) noexcept = default;
RunState& RunState::operator=(RunState&&) noexcept = default;

Engine::Engine(Services s) : services(std::move(s)), application(services.application), previous_(g_current)
{
    g_current = this;
}

Engine::~Engine()
{
    // The scenes and what they hold go while this engine is still the current one:
    // their destructors reach it (actions, listeners, pictures).
    Director::instance()->purge();
    pool.drain();
    g_current = previous_;
}

Engine& Engine::current()
{
    if (!g_current) {
        std::fputs("engine: used outside a session (no engine is running)\n", stderr);
        std::abort();
    }
    return *g_current;
}

Engine* Engine::running() { return g_current; }

Size Engine::visibleSize() const { return run.view ? run.view->visibleSize() : Size(); }

Vec2 Engine::visibleOrigin() const { return run.view ? run.view->visibleOrigin() : Vec2(); }

void requestRedraw()
{
    if (g_current) g_current->run.redraw = true;
}

}  // namespace engine
