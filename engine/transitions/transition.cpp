/*
 * Plays a timed change between two scenes: a subclass's create() stores the duration and the
 * incoming scene, start() takes the outgoing one, and advance() adds up frame time in elapsed_.
 * visit() turns elapsed_ into a progress from 0 to 1 for the subclass's drawAt(), which shows the
 * outgoing scene below 0.5 and the incoming one from there on. Both scenes are held until
 * complete() or cleanup() lets go of them: complete() passes the incoming one on without exiting
 * it, while cleanup() cleans up both.
 */
#include "engine/transitions/transition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/trig.h"
#include "engine/render/renderer.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming)
{
    if (!incoming || !Scene::init()) return false;
    // A negative duration becomes 0, which isFinished() reports as done at once and visit() draws
    // as t = 1.
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    return true;
}

void TransitionScene::start(Scene* outgoing)
{
    out_ = outgoing;
    elapsed_ = 0.0f;
    total_ = 0.0;
    // The incoming scene is live from the start: its actions play during the change.
    if (in_ && !in_->isRunning()) in_->onEnter();
}

bool TransitionScene::advance(float dt)
{
    // Within 1e-6 of the end, elapsed_ is lifted to at least duration_ so that isFinished() holds:
    // for 0.5, a total of 0.4999995 gives 0.5.
    total_ += dt;
    // Float frame deltas never sum to the duration exactly.
    elapsed_ = total_ >= static_cast<double>(duration_) - 1e-6 ? std::max(duration_, static_cast<float>(total_))
                                                                 : static_cast<float>(total_);
    return isFinished();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform&)
{
    const float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    drawAt(renderer, t);
}

void TransitionScene::drawScene(Renderer& renderer, Scene* scene, const AffineTransform& toWorld)
{
    if (scene) scene->visit(renderer, toWorld);
}

void TransitionScene::onEnter() { Scene::onEnter(); }

void TransitionScene::onExit()
{
    Scene::onExit();
    // complete() may already have let go of either scene, and the running check keeps one from
    // exiting twice.
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_ && in_->isRunning()) in_->onExit();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (in_) in_->cleanup();
    out_.reset();
    in_.reset();
}

RefPtr<Scene> TransitionScene::complete()
{
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
        out_.reset();
    }
    // This reference keeps the scene alive once in_ is reset.
    RefPtr<Scene> incoming = in_;
    in_.reset();
    return incoming;
}

TransitionFlipX* TransitionFlipX::create(float duration, Scene* incoming)
{
    auto* t = new TransitionFlipX();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    return autoreleased(t);
}

void TransitionFlipX::drawAt(Renderer& renderer, float t)
{
    // Squeeze horizontally about the screen centre: out turns away, in turns in.
    const float cx = Engine::current().visibleOrigin().x + Engine::current().visibleSize().width * 0.5f;
    double sine = 0, cosine = 0;
    sinCosDegrees(180.0 * static_cast<double>(t), sine, cosine);
    const float s = static_cast<float>(std::fabs(cosine));
    AffineTransform m;
    m.a = s;
    // Keeps cx in place while x shrinks by s: with cx = 400 and t = 0.25, s is about 0.707 and x =
    // 0 lands near 117. At t = 0.5 the width is 0, which hides the swap.
    m.tx = cx - s * cx;
    drawScene(renderer, t < 0.5f ? out_.get() : in_.get(), m);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming)
{
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    return autoreleased(t);
}

void TransitionFade::drawAt(Renderer& renderer, float t)
{
    const bool first = t < 0.5f;
    drawScene(renderer, first ? out_.get() : in_.get(), AffineTransform::identity());
    // Rises to 1 at the swap and falls again: t = 0.25 and t = 0.75 both give 0.5, an alpha of
    // 128.
    const float dark = first ? t * 2.0f : (1.0f - t) * 2.0f;
    const Size size = Engine::current().visibleSize();
    const Vec2 o = Engine::current().visibleOrigin();
    Vertex quad[4];
    const float xs[4] = {o.x, o.x + size.width, o.x + size.width, o.x};
    const float ys[4] = {o.y, o.y, o.y + size.height, o.y + size.height};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].r = quad[i].g = quad[i].b = 0;
        quad[i].a = static_cast<std::uint8_t>(std::lround(std::clamp(dark, 0.0f, 1.0f) * 255.0f));
    }
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

}  // namespace engine
