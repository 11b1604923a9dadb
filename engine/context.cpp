// The parts of the context that need the types above core/ (kept out of its header so
// that every part of the engine can include it).
#include "engine/core/context.h"

#include "engine/actions/action.h"
#include "engine/gl_view.h"
#include "engine/input/events.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {

RunState::RunState()
    : actions(std::make_unique<ActionManager>()),
      dispatcher(std::make_unique<EventDispatcher>()),
      textures(std::make_unique<TextureCache>())
{
}

RunState::~RunState() = default;
RunState::RunState(RunState&&) noexcept = default;
RunState& RunState::operator=(RunState&&) noexcept = default;

Size Context::visibleSize() const { return run.view ? run.view->visibleSize() : Size(); }

Vec2 Context::visibleOrigin() const { return run.view ? run.view->visibleOrigin() : Vec2(); }

Context& context()
{
    static Context* c = new Context();
    return *c;
}

void requestRedraw() { context().run.redraw = true; }

}  // namespace engine
