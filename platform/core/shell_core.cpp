#include "platform/core/shell_core.h"

#include "app/native_entry.h"
#include "engine/application.h"
#include "engine/core/context.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"

namespace shell {

EngineSession::EngineSession(Services services) : insideHost_(services.host == nullptr)
{
    engine::Context& c = engine::context();
    c.traceSink = services.traceSink;
    c.traceCallback = std::move(services.traceCallback);
    c.decoder = services.decoder;
    c.pictureSource = services.pictureSource;
    c.assetRoot = services.assetRoot;
    c.audio = services.audio;
    if (services.host) c.host = services.host;
    if (services.viewFactory) c.viewFactory = std::move(services.viewFactory);
}

bool EngineSession::start(const std::string& viewName)
{
    if (insideHost_) return engine::launchApplication();
    if (!engine::createApplication(appNativeEntry, nullptr, nullptr)) return false;
    if (!viewName.empty()) engine::Director::instance()->setOpenGLView(engine::GLView::create(viewName));
    return engine::launchApplication();
}

EngineSession::~EngineSession()
{
    engine::Director::instance()->purge();
    engine::Context& c = engine::context();
    engine::Application* application = c.application;
    engine::host::Backend* host = c.host;
    if (!insideHost_) delete application;  // ours: the native entry made it
    c = engine::Context();
    if (insideHost_) {
        c.application = application;
        c.host = host;
    }
}

std::unique_ptr<engine::SdlRenderer> attachWindowRenderer(SDL_Window* window)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window);
    // Nothing reads the pictures back from a window: the GPU copy is the only one kept.
    if (renderer) renderer->setDropPixelsAfterUpload(true);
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
    if (background == background_) return;
    background_ = background;
    if (background) engine::enterBackground();
    else engine::enterForeground();
}

}  // namespace shell
