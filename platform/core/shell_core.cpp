/*
 * Sets up and tears down an engine session and drives its frames. A session is constructed,
 * started and then stepped, with the window's renderer attached once the engine exists, since that
 * goes through the director. Whether a host application was present at construction decides both
 * how the session starts and who deletes the application.
 */
#include "platform/core/shell_core.h"

#include <SDL.h>

#include "engine/application.h"
#include "engine/core/engine.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"

namespace shell {

namespace {
// Replaces all three host fields together or none; the other services stay as the caller gave
// them.
engine::Services adoptHost(engine::Services services)
{
    const HostGlue& glue = hostGlue();
    if (glue.application) {
        services.application = glue.application;
        services.contextAttrs = glue.contextAttrs;
        services.host = glue.host;
    }
    return services;
}
}  // namespace

EngineSession::EngineSession(engine::Services services, engine::NativeEntry entry)
    : entry_(entry),
      insideHost_(hostGlue().application != nullptr),
      engine_(std::make_unique<engine::Engine>(adoptHost(std::move(services))))
{
}

bool EngineSession::start(const std::string& viewName)
{
    // The host's application is already in the services, so entry_ and viewName are not used on
    // this path.
    if (insideHost_) return engine::launchApplication();
    if (!engine::createApplication(entry_, nullptr, nullptr)) return false;
    if (!viewName.empty()) engine::Director::instance()->setOpenGLView(engine::GLView::create(viewName));
    return engine::launchApplication();
}

EngineSession::~EngineSession()
{
    // The order matters: the director is purged while the engine and application still exist, and
    // the application pointer is read from the engine before that is destroyed.
    engine::Director::instance()->purge();
    if (!insideHost_) delete engine_->application;  // ours: the native entry made it
    engine_.reset();
}

void requestGlContext()
{
    const engine::GLContextAttrs attrs = engine::GLView::glContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
}

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), next_(SDL_GetPerformanceCounter()) {}

void FramePacer::waitForNext(double interval)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    // The deadline moves on from the previous deadline, not from now, so a slightly late frame is
    // made up by a shorter wait. At 1000 ticks a second and 1/60 s, it advances 16 ticks. More
    // than a quarter of a second behind, it restarts from now.
    next_ += Uint64(interval * double(frequency_));
    if (now > next_ + frequency_ / 4) next_ = now;  // fell far behind: do not race to catch up
    if (next_ > now) SDL_Delay(Uint32((next_ - now) * 1000 / frequency_));
}

std::unique_ptr<engine::SdlRenderer> attachWindowRenderer(SDL_Window* window)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window);
    // Nothing reads the pictures back from a window: the GPU copy is the only one kept.
    if (renderer) renderer->setDropPixelsAfterUpload(true);
    // The director gets a plain pointer, null on failure, while the caller owns the renderer and
    // must keep it alive as long as the director draws with it.
    engine::Director::instance()->setRenderer(renderer.get());
    engine::ImageDecoder* decoder = engine::TextureCache::instance().decoder();
    if (renderer && decoder) decoder->setMaxTextureSide(renderer->maxTextureSide());
    return renderer;
}

double stepFrame()
{
    auto* director = engine::Director::instance();
    const double interval = director->animationInterval() > 0 ? director->animationInterval() : 1.0 / 60;
    director->mainLoop(float(interval));
    return interval;
}

void BackgroundSwitch::set(bool background)
{
    // The first set(false) does nothing, because a session counts as being in the foreground from
    // the start.
    if (background == background_) return;
    background_ = background;
    if (background) engine::enterBackground();
    else engine::enterForeground();
}

}  // namespace shell
