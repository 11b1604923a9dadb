#pragma once
// The director owns the running scene and the frame: pending scene change, actions,
// particles and transition, drawing, then the autorelease pool drain.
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

    [[nodiscard]] GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);

    // Trace: "director stats on|off".
    void setDisplayStats(bool show);
    [[nodiscard]] bool isDisplayStats() const { return stats_; }
    // Trace: "director interval <%.17g>".
    void setAnimationInterval(double seconds);
    [[nodiscard]] double animationInterval() const { return interval_; }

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
    [[nodiscard]] bool hasEnded() const { return ended_; }

    // The frame loop: stopped on background (trace "director pause"), started on
    // foreground ("director resume"). While stopped, mainLoop counts frames only.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }

    [[nodiscard]] Scene* runningScene() const { return running_.get(); }
    // True while a scene transition plays (input is dropped).
    [[nodiscard]] bool isInTransition() const;

    [[nodiscard]] EventDispatcher* eventDispatcher() const { return dispatcher_; }
    [[nodiscard]] ActionManager* actionManager() const { return actions_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned
    [[nodiscard]] Renderer* renderer() const { return renderer_; }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    // Draws the running scene (also used for screenshots outside the frame loop).
    void drawScene(Renderer& renderer);
    [[nodiscard]] std::uint64_t frameCount() const { return frames_; }

    // Input from the platform shell; dropped while a transition runs or the loop is stopped.
    void handleTouch(TouchPhase phase, int id, const Vec2& locationInView);
    void handleKey(KeyCode code, bool pressed);

    // Emitters register themselves while running so the director can advance them.
    void addParticleSystem(ParticleSystem* system);
    void removeParticleSystem(ParticleSystem* system);

    // The class name of the screen layer in a scene (for a transition, the incoming
    // scene's): "HelloWorld", "Selection", "MakeUpLayer"; "" if none.
    [[nodiscard]] static std::string screenName(const Scene* scene);

    // Tears everything down (tests, and the end of the process).
    void purge();

private:
    Director();
    void setNextScene();

    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool ended_ = false;
    bool endRequested_ = false;
    bool stats_ = true;
    bool animating_ = true;
    double interval_ = 1.0 / 60.0;
    std::uint64_t frames_ = 0;
    EventDispatcher* dispatcher_;
    ActionManager* actions_;
    Renderer* renderer_ = nullptr;
    struct Particles;
    Particles* particles_;
};

}  // namespace engine
