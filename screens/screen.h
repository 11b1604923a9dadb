#pragma once
// The base of every screen class (title, selection, dress-up). `ScreenBase` holds
// what they share: the visible area read once when the screen is constructed, the
// scale to the 768 x 1024 design space, the exit confirmation's four fields, and the
// screen's own touch and key listeners. `Screen<Self>` adds the static `create` and
// `createScene`: `HelloWorld : public Screen<HelloWorld>` gets `HelloWorld::create()`
// and `HelloWorld::createScene()` from it. A screen declares no constructor of its
// own: see create().
#include <new>

#include "engine/engine.h"

class ScreenBase : public engine::Layer {
public:
    // The base layer, then the scale of the design space on this screen. A screen's
    // build starts with it and ends with addListeners().
    bool init() override;
    // Design point (x, y) of the 768 x 1024 space on this screen, no origin added.
    [[nodiscard]] engine::Vec2 design(float x, float y) const
    {
        return {visibleWidth / 768 * x, visibleHeight / 1024 * y};
    }

    // Every screen claims the touches its listener gets, and says what Exit on the
    // exit confirmation does.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) = 0;
    virtual void ClickedExit(engine::Ref* sender) = 0;

    // Handlers a screen may replace.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);  // logs the point
    virtual void onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
    // Opens the exit confirmation: Exit runs the screen's ClickedExit, Not now ClickedNo2.
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);
    // Not now on the exit confirmation: the dialog is scaled to 0.
    void ClickedNo2(engine::Ref* sender);
    // Leaving for good: what the screen had decoded ahead and nobody else wants is let go.
    void cleanup() override;

    float scaleX = 0, scaleY = 0;
    float visibleWidth = 0, visibleHeight = 0;
    float visibleOriginX = 0, visibleOriginY = 0;
    // The exit confirmation (screens/exit_confirmation.h builds and hides it).
    engine::Sprite* exitBox = nullptr;
    engine::MenuItemImage* exitItem = nullptr;
    engine::MenuItemImage* notNowItem = nullptr;
    engine::Menu* exitMenu = nullptr;

protected:
    ScreenBase();
    // The screen's own listeners, with its scene-graph priority: one touch at a time,
    // swallowed, begin/move/end (no cancel: a cancelled touch reaches none of the
    // handlers), and key release. Called at the end of the build.
    void addListeners();
};

template <class Self>
class Screen : public ScreenBase {
public:
    // A zero-filled screen, built by init() and handed to the autorelease pool; null
    // (and nothing left behind) if the build fails. The game's rule is that every field
    // the build does not set starts at 0 or null, the ones without an initialiser
    // included: the engine's factory value-initialises, which zero-fills the whole
    // object before the constructors run as long as the screen declares no constructor
    // of its own. (A memset before a placement new is not enough: the compiler may drop
    // it, since the object's life only starts at its constructor.)
    static Self* create() { return engine::createInitialised<Self>(); }

    // A new scene holding a new screen; a screen that cannot build leaves an empty
    // scene rather than a null one.
    static engine::Scene* createScene()
    {
        auto* scene = engine::Scene::create();
        if (Self* screen = Self::create()) scene->addChild(screen);
        return scene;
    }

protected:
    Screen() = default;
};
