/*
 * Gives the screens their shared measurements, input routing and exit dialog. The constructor
 * reads the visible area, init() derives the scale from it, and addListeners() forwards events to
 * the virtual handlers, so a screen's own overrides run. cleanup() ends the prefetches.
 */
#include "screens/screen.h"

#include "screens/exit_confirmation.h"

ScreenBase::ScreenBase()
{
    const auto* director = engine::Director::instance();
    const engine::Size size = director->visibleSize();
    const engine::Vec2 origin = director->visibleOrigin();
    visibleWidth = size.width;
    visibleHeight = size.height;
    visibleOriginX = origin.x;
    visibleOriginY = origin.y;
}

bool ScreenBase::init()
{
    if (!engine::Layer::init()) return false;
    // The axes scale separately, so pictures may stretch: 1080 x 1920 gives 1.40625 across and
    // 1.875 up.
    scaleX = visibleWidth / 768;
    scaleY = visibleHeight / 1024;
    return true;
}

void ScreenBase::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = touch->location();
    engine::log("OnTouchMove x = %f, y = %f", static_cast<double>(point.x), static_cast<double>(point.y));
}

void ScreenBase::onKeyReleased(engine::KeyCode /*code*/, engine::Event* /*event*/)
{
    // The key code is ignored, so releasing any key opens the dialog.
    exit_confirmation::open(*this, [this](engine::Ref* sender) { ClickedNo2(sender); });
}

void ScreenBase::ClickedNo2(engine::Ref* /*sender*/)
{
    exit_confirmation::hide(exitBox, exitMenu);
}

void ScreenBase::addListeners()
{
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Takes effect only for touches whose onTouchBegan returns true.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* e) { onKeyReleased(code, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // A key release opens the exit confirmation: its pictures are decoded meanwhile.
    engine::TextureCache::instance().prefetch(exit_confirmation::pictures(), this);
}

void ScreenBase::cleanup()
{
    // Uses the same owner, this, that was passed to prefetch() in addListeners() and in the
    // screens' init().
    engine::TextureCache::instance().releasePrefetch(this);
    Layer::cleanup();
}
