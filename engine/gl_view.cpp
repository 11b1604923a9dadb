/*
 * Keeps the platform's view factory and the context attributes in the current engine's services,
 * and makes views through that factory.
 */
#include "engine/gl_view.h"

#include "engine/core/engine.h"

namespace engine {

void GLView::setFactory(Factory f) { Engine::current().services.viewFactory = std::move(f); }

GLView* GLView::create(const std::string& name)
{
    const Factory& factory = Engine::current().services.viewFactory;
    // Without a factory, a plain 768 by 1024 view is made.
    GLView* view = factory ? factory(name) : new GLView(name, Size(768, 1024), Vec2());
    return autoreleased(view);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { Engine::current().services.contextAttrs = attrs; }

GLContextAttrs GLView::glContextAttrs() { return Engine::current().services.contextAttrs; }

}  // namespace engine
