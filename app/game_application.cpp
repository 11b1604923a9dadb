#include "app/game_application.h"

#include "engine/director.h"
#include "engine/gl_view.h"
#include "app/globals.h"
#include "app/launch_options.h"
#include "screens/hello_world.h"
#include "screens/selection.h"
#include "wardrobe/make_up_layer.h"

namespace {

// The title, unless the shell asked for another first screen.
engine::Scene* firstScene()
{
    const LaunchOptions& options = launchOptions();
    if (options.modelGiven || options.start != "title") model = options.model;
    if (options.start == "selection") return Selection::createScene();
    if (options.start == "dressup") return MakeUpLayer::createScene();
    return HelloWorld::createScene();
}

}  // namespace

void GameApplication::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::onLaunch()
{
    auto* director = engine::Director::instance();
    if (!director->openGLView()) director->setOpenGLView(engine::GLView::create("My Game"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // The title's pictures decode side by side on the workers while its build asks for
    // them one by one; once it is built, what it did not ask for (the other sound
    // button, or all of them when the run starts elsewhere) is let go.
    static const char launch = 0;
    auto& cache = engine::TextureCache::instance();
    cache.prefetch(HelloWorld::pictures(), &launch);
    director->runWithScene(firstScene());
    cache.releasePrefetch(&launch);
    return true;
}

void GameApplication::onBackground()
{
    engine::Director::instance()->stopAnimation();
}

void GameApplication::onForeground()
{
    engine::Director::instance()->startAnimation();
}
