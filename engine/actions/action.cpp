/*
 * Moves, turns, animates or calls back over time on behalf of a node. A caller starts an action on
 * a target, steps it with time deltas until it reports done, then stops it. Interval actions turn
 * their summed time into a progress value and hand it to update(), while Sequence and
 * RepeatForever drive other actions through the same start, step and stop cycle and carry surplus
 * time over. Progress is kept in the action object, so one object serves one run at a time and
 * starting it again rewinds it. The create functions return autoreleased objects, so whoever keeps
 * one has to retain it.
 */
#include "engine/actions/action.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {
// Float frame deltas never sum to a round duration exactly.
constexpr double kTimeEpsilon = 1e-6;
}

// --- ActionInterval ------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration)
{
    // A negative duration becomes 0. Such an action counts as done before any step, and its first
    // step delivers t = 1.
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // Clearing both sums is what lets the same object run again, as RepeatForever does on each
    // round.
    elapsed_ = 0.0f;
    total_ = 0.0;
}

void ActionInterval::step(float dt)
{
    total_ += dt;
    elapsed_ = static_cast<float>(total_);
    float t = 1.0f;
    // Once isDone() holds, t is exactly 1 even if the sum is a hair short, so update() can test t
    // >= 1 and land on its end value. With a duration of 2 s and 0.5 s run, t is 0.25.
    if (!isDone() && duration_ > 0.0f) t = std::min(1.0f, static_cast<float>(total_ / duration_));
    update(t);
}

bool ActionInterval::isDone() const { return total_ >= static_cast<double>(duration_) - kTimeEpsilon; }

// --- ActionInstant -------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    // One execute() per start. The flag goes up before the call, so a step made from inside
    // execute() returns here.
    if (done_) return;
    done_ = true;
    execute();
}

// --- MoveTo / JumpTo / RotateTo ----------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at start, not in create(), so inside a Sequence the move begins where the previous
    // action left the node.
    if (target) start_ = target->position();
}

void MoveTo::update(float t)
{
    if (!target_) return;
    // The last step writes end_ itself, because the interpolation could miss it by a rounding
    // error.
    target_->setPosition(t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    // At least one hop, so a count of 0 or less still gives a jump.
    a->jumps_ = std::max(1, jumps);
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->position();
}

void JumpTo::update(float t)
{
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setPosition(end_);
        return;
    }
    const float hops = t * static_cast<float>(jumps_);
    const float f = hops - std::floor(hops);
    // 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, t = 0.25 gives f =
    // 0.5 and the full height, and t = 0.5 gives f = 0, back on the straight line.
    const float lift = height_ * 4.0f * f * (1.0f - f);
    const Vec2 p = start_ + (end_ - start_) * t;
    target_->setPosition(p.x, p.y + lift);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->rotation();
}

void RotateTo::update(float t)
{
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setRotation(end_);
        return;
    }
    // Brings the difference into -180..180. From 350 to 10, diff is -340, which becomes 20, so the
    // node turns through 370 instead of going back. The final step then writes 10, the same
    // direction a whole turn lower.
    const float from = std::fmod(start_, 360.0f);
    float diff = std::fmod(end_ - from, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    target_->setRotation(from + diff * t);
}

// --- Sequence -------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createWithActions(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* a : actions) {
        // Null entries are skipped. Each child kept is retained here and released in the
        // destructor.
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        total += a->duration();
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    // Only the first child starts with the sequence. Later ones start in step(), so they read the
    // state their predecessor left.
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
        currentStarted_ = true;
    }
}

void Sequence::step(float dt)
{
    total_ += dt;
    elapsed_ = static_cast<float>(total_);
    Node* const target = target_;
    double remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        if (auto* interval = dynamic_cast<ActionInterval*>(a)) {
            // With 0.3 s needed and a step of 0.5 s, the child gets 0.3 s and the next one 0.2 s.
            // The tolerance below counts a child that would miss its end by a rounding error as
            // finished.
            const double need = std::max(0.0, interval->timeLeft());
            if (remaining < need - kTimeEpsilon) {
                interval->step(static_cast<float>(remaining));
                return;
            }
            // Finishes inside this step; the rest of the step goes to the next action.
            interval->step(static_cast<float>(need));
            remaining = std::max(0.0, remaining - need);
        } else {
            a->step(static_cast<float>(remaining));
            // A finished instant action uses no time, so the next child begins with the same
            // remainder.
            if (!a->isDone()) return;
        }
        if (target_ != target) return;  // stopped from inside (a call-function action)
        // Needed after a normal finish too: Animate puts the original picture back in its stop().
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
}

// Judged by position, not by time, so children of zero length still get their turn. An empty
// sequence is done at once.
bool Sequence::isDone() const { return current_ >= actions_.size(); }

void Sequence::update(float) {}

void Sequence::stop()
{
    // Children before current_ were stopped as they finished, and a child not yet started has
    // nothing to undo.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// --- RepeatForever ------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* r = new RepeatForever();
    r->inner_ = action;
    if (action) action->retain();
    return autoreleased(r);
}

RepeatForever::~RepeatForever()
{
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // Restart with what is left of the step, so the loop does not drift.
    for (int guard = 0; guard < 1000 && target_ && inner_->isDone(); ++guard) {
        // A 0.5 s action stepped to 0.6 s has -0.1 s left, so 0.1 s goes into the next round.
        const double left = -inner_->timeLeft();
        inner_->startWithTarget(target_);
        // A zero-length action would finish again without using any time, so it gets one restart
        // per step. The guard bounds the rounds for very short durations.
        if (left <= kTimeEpsilon || inner_->duration() <= 0.0f) break;
        inner_->step(static_cast<float>(left));
    }
}

void RepeatForever::stop()
{
    if (inner_) inner_->stop();
    Action::stop();
}

// --- CallFunc -----------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* c = new CallFunc();
    c->function_ = std::move(function);
    return autoreleased(c);
}

void CallFunc::execute()
{
    if (!function_) return;
    auto fn = function_;  // the function may drop the last reference to this action
    fn();
}

// --- Animation / Animate ------------------------------------------------------------------

Animation* Animation::create(const std::vector<std::string>& frameFiles, float delayPerUnit)
{
    auto* a = new Animation();
    a->frames_ = frameFiles;
    a->delay_ = delayPerUnit;
    for (const std::string& file : frameFiles) a->textures_.emplace_back(TextureCache::instance().addImage(file));
    return autoreleased(a);
}

Animation::~Animation() = default;

Animate* Animate::create(Animation* animation)
{
    auto* a = new Animate();
    a->animation_ = animation;
    a->initWithDuration(animation ? animation->duration() : 0.0f);
    return autoreleased(a);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Matches no frame index, so the first update sets a picture.
    shownFrame_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->textureName() : std::string();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const int n = static_cast<int>(animation_->frames().size());
    // Frame i shows from t = i / n (a hair of slack for float sums).
    int i = static_cast<int>(std::floor(static_cast<double>(t) * n + 1e-4));
    // At t = 1 the formula yields n, one past the end. With 4 frames, t = 0.5 gives frame 2 and t
    // = 1 gives 4, clamped to 3.
    i = std::clamp(i, 0, n - 1);
    if (i == shownFrame_) return;
    shownFrame_ = i;
    sprite->setTexture(animation_->frames()[static_cast<std::size_t>(i)]);
}

void Animate::stop()
{
    // The picture has to be restored before the base stop(), which clears target_.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_ && animation_->restoreOriginalFrame() && !originalFrame_.empty())
        sprite->setTexture(originalFrame_);
    ActionInterval::stop();
}

}  // namespace engine
