#include "engine/gl_view.h"

namespace engine {

namespace {
GLView::Factory& factory()
{
    static GLView::Factory f;
    return f;
}
GLContextAttrs g_attrs;
}  // namespace

void GLView::setFactory(Factory f) { factory() = std::move(f); }

GLView* GLView::create(const std::string& name)
{
    GLView* view = factory() ? factory()(name) : new GLView(name, Size(768, 1024), Vec2());
    return autoreleased(view);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }

GLContextAttrs GLView::glContextAttrs() { return g_attrs; }

}  // namespace engine
