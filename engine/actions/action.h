#pragma once
// Actions are stepped once per frame with the frame's delta, in the order they were
// started (by target, in the order each target first got an action). An action started
// during an update is first stepped at the next update, so an instant call-function
// action run from a touch handler runs at the next frame, not inside the handler.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    [[nodiscard]] Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;
};

class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float duration() const { return duration_; }

protected:
    float duration_ = 0.0f;
};

// Runs over `duration`; update(t) receives t in 0..1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    // Progress 0..1.
    virtual void update(float t) = 0;
    [[nodiscard]] float elapsed() const { return elapsed_; }
    // Time still to run (negative once stepped past the end: the leftover of the last step).
    [[nodiscard]] double timeLeft() const { return static_cast<double>(duration_) - total_; }

protected:
    bool initWithDuration(float duration);
    float elapsed_ = 0.0f;
    double total_ = 0.0;  // elapsed time summed in double, so 30 steps of 1/60 make 0.5 s
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, end_;
};

// Moves to `position` along `jumps` parabolic hops of `height` points.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_, end_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

// Rotates to `degrees` (clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0.0f, end_ = 0.0f;
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    void update(float t) override;
    void stop() override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Repeats an interval action forever; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    void stop() override;
    ~RepeatForever() override;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Instant call-function action.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void execute() override;

private:
    std::function<void()> function_;
};

class Texture;

// Frames by picture file name, shown `delayPerUnit` seconds each. The pictures are
// loaded (through the texture cache) when the animation is made, not mid-play.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& frameFiles, float delayPerUnit);
    ~Animation() override;
    [[nodiscard]] const std::vector<std::string>& frames() const { return frames_; }
    [[nodiscard]] float delayPerUnit() const { return delay_; }
    [[nodiscard]] float duration() const { return delay_ * static_cast<float>(frames_.size()); }
    // Whether the target gets its first picture back when the animation ends (no by default).
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    [[nodiscard]] bool restoreOriginalFrame() const { return restore_; }

private:
    std::vector<std::string> frames_;
    std::vector<RefPtr<Texture>> textures_;  // keeps the frames loaded
    float delay_ = 0.0f;
    bool restore_ = false;
};

// Plays an Animation once on a Sprite (texture swaps through the cache).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    [[nodiscard]] Animation* animation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shownFrame_ = -1;
    std::string originalFrame_;
};

// Owns running actions; the director updates it once per frame.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    [[nodiscard]] std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void update(float dt);
    void removeAll();
    // Drops a dying node's actions without stopping them (the node is half destroyed).
    void forgetTarget(Node* target);
    ActionManager();
    ~ActionManager();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
