#pragma once
// The director runs the frame: pending scene change, actions, particles and
// transition, drawing, then the autorelease pool drain. What it runs (the scenes and
// the frame state) lives in the running engine's run state, so it holds nothing itself.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/input/events.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class ParticleSystem;
class Renderer;
class Scene;

class Director {
public:
    static Director* instance();

    [[nodiscard]] GLView* openGLView() const;
    void setOpenGLView(GLView* view);

    // Trace: "director stats on|off".
    void setDisplayStats(bool show);
    [[nodiscard]] bool isDisplayStats() const;
    // Trace: "director interval <%.17g>".
    void setAnimationInterval(double seconds);
    [[nodiscard]] double animationInterval() const;

    // From the GL view.
    [[nodiscard]] Size visibleSize() const;
    [[nodiscard]] Vec2 visibleOrigin() const;

    // Trace "director run <Screen>"; the scene runs at once.
    void runWithScene(Scene* scene);
    // Trace "director replace <Screen> <flipx|fade> <seconds>" (a plain scene prints
    // nothing here). Takes effect at the start of the next frame; the newest request
    // wins; safe during a transition.
    void replaceScene(Scene* scene);
    // Trace "director end"; the running scene is torn down at the next frame and
    // hasEnded() becomes true.
    void end();
    [[nodiscard]] bool hasEnded() const;

    // The frame loop: stopped on background (trace "director pause"), started on
    // foreground ("director resume"). While stopped, mainLoop counts frames only.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const;

    [[nodiscard]] Scene* runningScene() const;
    // True while a scene transition plays (input is dropped).
    [[nodiscard]] bool isInTransition() const;

    [[nodiscard]] EventDispatcher* eventDispatcher() const;
    [[nodiscard]] ActionManager* actionManager() const;
    void setRenderer(Renderer* renderer);  // not owned
    [[nodiscard]] Renderer* renderer() const;

    // One frame of `dt` seconds. It is drawn only when something that shows changed
    // (a node, texture or visibility, an action or emitter, a transition, a late
    // picture, a redraw request); the frame runs all the same.
    void mainLoop(float dt);
    // The next frame is drawn whatever changed (the window was exposed or resized, a
    // shell draws over the scene).
    void requestRedraw();
    // Whether the last mainLoop drew, and how many frames it drew in this run.
    [[nodiscard]] bool drewLastFrame() const;
    [[nodiscard]] std::uint64_t framesDrawn() const;
    // Draws the running scene (also used for screenshots outside the frame loop).
    void drawScene(Renderer& renderer);
    [[nodiscard]] std::uint64_t frameCount() const;

    // Input from the platform shell; dropped while a transition runs or the loop is stopped.
    void handleTouch(TouchPhase phase, int id, const Vec2& locationInView);
    void handleKey(KeyCode code, bool pressed);

    // Tears the run down (tests, and the end of the process): the scenes leave, the
    // pool empties, and the engine's run state starts afresh. What the shell
    // installed stays.
    void purge();

private:
    Director() = default;
    void setNextScene();
};

}  // namespace engine
