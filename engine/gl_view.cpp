#include "engine/gl_view.h"

#include "engine/core/context.h"

namespace engine {

void GLView::setFactory(Factory f) { context().viewFactory = std::move(f); }

GLView* GLView::create(const std::string& name)
{
    const Factory& factory = context().viewFactory;
    GLView* view = factory ? factory(name) : new GLView(name, Size(768, 1024), Vec2());
    return autoreleased(view);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { context().contextAttrs = attrs; }

GLContextAttrs GLView::glContextAttrs() { return context().contextAttrs; }

}  // namespace engine
