/*
 * Links the application object to the host's life cycle. The object registers itself in the
 * running Engine on construction, so an Engine has to be running first, and the entry points look
 * it up there. Creation comes before launch, and both return false without an application, while
 * background and foreground changes then only leave a trace line.
 */
#include "engine/application.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/gl_view.h"

namespace engine {

Application::Application()
{
    if (Engine* e = Engine::running()) e->application = this;
}

Application::~Application()
{
    // Only the registered object clears the slot, so destroying an older application leaves a
    // newer one current.
    if (Engine* e = Engine::running(); e && e->application == this) e->application = nullptr;
}

Application* Application::instance() { return Engine::running() ? Engine::running()->application : nullptr; }

bool createApplication(NativeEntry entry, void* hostEnv, void* hostActivity)
{
    if (entry) entry(hostEnv, hostActivity);
    Application* app = Application::instance();
    if (!app) return false;
    app->initGLContextAttrs();
    const GLContextAttrs a = GLView::glContextAttrs();
    Trace::writef("app", "glattrs %d %d %d %d %d %d", a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits,
                  a.stencilBits);
    return true;
}

bool launchApplication()
{
    Application* app = Application::instance();
    if (!app) return false;
    Trace::write("app", "launch");
    return app->onLaunch();
}

bool startApplication(NativeEntry entry, void* hostEnv, void* hostActivity)
{
    return createApplication(entry, hostEnv, hostActivity) && launchApplication();
}

void enterBackground()
{
    Trace::write("app", "background");
    if (Application* app = Application::instance()) app->onBackground();
}

void enterForeground()
{
    Trace::write("app", "foreground");
    if (Application* app = Application::instance()) app->onForeground();
}

}  // namespace engine
