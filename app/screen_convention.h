#pragma once
// What every screen class (title, selection, dress-up) does the same way: its
// constructor reads the visible area once; `create` makes a zero-filled object, builds
// it and hands it to the autorelease pool (null if the build fails); `createScene`
// puts a new one in a new scene.
#include <cstring>
#include <new>

#include "engine/director.h"
#include "engine/input/events.h"
#include "engine/scene/scene.h"

namespace screen_convention {

template <class Screen>
void readVisibleArea(Screen& screen)
{
    const auto* director = engine::Director::instance();
    const engine::Size size = director->visibleSize();
    const engine::Vec2 origin = director->visibleOrigin();
    screen.visibleWidth = size.width;
    screen.visibleHeight = size.height;
    screen.visibleOriginX = origin.x;
    screen.visibleOriginY = origin.y;
}

// `construct` placement-constructs the screen in the memory it is given (screens keep
// their constructors protected, so the class passes a lambda of its own).
template <class Screen, class Construct>
Screen* create(Construct construct)
{
    void* memory = ::operator new(sizeof(Screen), std::nothrow);
    if (!memory) return nullptr;
    // Zero-filled before construction: whatever the build does not set starts at 0.
    std::memset(memory, 0, sizeof(Screen));
    Screen* screen = construct(memory);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

template <class Screen>
engine::Scene* createScene()
{
    auto* scene = engine::Scene::create();
    // A screen that cannot build leaves an empty scene rather than a null one.
    if (auto* screen = Screen::create()) scene->addChild(screen);
    return scene;
}

// The screen's own listeners, with the screen's scene-graph priority: one touch at a
// time, swallowed, begin/move/end (no cancel: a cancelled touch reaches none of the
// handlers), and key release.
template <class Screen>
void addListeners(Screen* screen)
{
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchEnded(t, e); };
    screen->eventDispatcher()->addEventListenerWithSceneGraphPriority(touches, screen);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](engine::KeyCode code, engine::Event* e) { screen->onKeyReleased(code, e); };
    screen->eventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
}

}  // namespace screen_convention
