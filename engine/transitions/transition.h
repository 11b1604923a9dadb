#pragma once
#include "engine/scene/scene.h"

namespace engine {

// A scene that plays the change from the outgoing scene (the one running when the
// transition starts) to the incoming one, then hands the director the incoming scene.
// Touches and keys are not dispatched while a transition runs.
class TransitionScene : public Scene {
public:
    [[nodiscard]] Scene* incoming() const { return in_.get(); }
    [[nodiscard]] Scene* outgoing() const { return out_.get(); }
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] float elapsed() const { return elapsed_; }
    // "flipx" or "fade", as the trace prints it.
    [[nodiscard]] virtual const char* kind() const = 0;
    [[nodiscard]] const Scene* shownScene() const override { return in_ ? in_->shownScene() : nullptr; }
    [[nodiscard]] bool isFinished() const { return elapsed_ >= duration_; }

    // Called by the director: picks up the outgoing scene and starts.
    virtual void start(Scene* outgoing);
    // Advances by dt; true once finished.
    virtual bool advance(float dt);
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Ends the transition (called by the director once finished, or when a newer
    // request replaces it): the outgoing scene exits and is cleaned up; returns the
    // incoming scene, still running, and lets go of both.
    RefPtr<Scene> complete();

protected:
    bool initWithDuration(float duration, Scene* incoming);
    // The outgoing scene (t < 0.5 half) or the incoming one, under `toWorld`.
    void drawScene(Renderer& renderer, Scene* scene, const AffineTransform& toWorld);
    double total_ = 0.0;  // elapsed, summed in double
    // Draws the state at progress t (0..1).
    virtual void drawAt(Renderer& renderer, float t) = 0;

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

// Horizontal flip: the outgoing scene turns away about the vertical axis for the first
// half, the incoming one turns in for the second.
class TransitionFlipX : public TransitionScene {
public:
    static TransitionFlipX* create(float duration, Scene* incoming);
    [[nodiscard]] const char* kind() const override { return "flipx"; }

protected:
    void drawAt(Renderer& renderer, float t) override;
};

// Fades the outgoing scene out to black, then the incoming one in.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    [[nodiscard]] const char* kind() const override { return "fade"; }

protected:
    void drawAt(Renderer& renderer, float t) override;
};

}  // namespace engine
