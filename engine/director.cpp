#include "engine/director.h"

#include <algorithm>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/particle_file.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/transitions/transition.h"

namespace engine {

namespace {
RunState& run() { return Engine::current().run; }
}  // namespace

Director* Director::instance()
{
    // Stateless: what it runs lives in the running engine.
    static Director director;
    return &director;
}

GLView* Director::openGLView() const { return run().view.get(); }
bool Director::isDisplayStats() const { return run().stats; }
double Director::animationInterval() const { return run().interval; }
bool Director::hasEnded() const { return run().ended; }
bool Director::isAnimating() const { return run().animating; }
Scene* Director::runningScene() const { return run().running.get(); }
EventDispatcher* Director::eventDispatcher() const { return run().dispatcher.get(); }
ActionManager* Director::actionManager() const { return run().actions.get(); }
void Director::setRenderer(Renderer* renderer)
{
    run().renderer = renderer;
    run().redraw = true;
}
Renderer* Director::renderer() const { return run().renderer; }
std::uint64_t Director::frameCount() const { return run().frames; }

void Director::setOpenGLView(GLView* view) { run().view = view; }

void Director::setDisplayStats(bool show)
{
    RunState& r = run();
    r.stats = show;
    Trace::write("director", show ? "stats on" : "stats off");
}

void Director::setAnimationInterval(double seconds)
{
    RunState& r = run();
    r.interval = seconds;
    Trace::writef("director", "interval %.17g", seconds);
}

Size Director::visibleSize() const { return Engine::current().visibleSize(); }

Vec2 Director::visibleOrigin() const { return Engine::current().visibleOrigin(); }

void Director::runWithScene(Scene* scene)
{
    RunState& r = run();
    if (!scene) return;
    Trace::write("director", "run " + scene->screenName());
    if (r.running) {
        // Already running something: behave like a plain replace.
        r.next = scene;
        return;
    }
    r.running = scene;
    scene->onEnter();
    r.redraw = true;
}

void Director::replaceScene(Scene* scene)
{
    RunState& r = run();
    if (!scene) return;
    if (const auto* t = dynamic_cast<const TransitionScene*>(scene))
        Trace::write("director",
                     "replace " + scene->screenName() + " " + t->kind() + " " + traceNumber(t->duration()));
    if (r.next && r.next.get() != scene) r.next->cleanup();  // superseded before it ever ran
    r.next = scene;
}

void Director::end()
{
    RunState& r = run();
    Trace::write("director", "end");
    r.endRequested = true;
}

void Director::stopAnimation()
{
    RunState& r = run();
    r.animating = false;
    Trace::write("director", "pause");
}

void Director::startAnimation()
{
    RunState& r = run();
    r.animating = true;
    r.redraw = true;  // what the window shows may have been lost meanwhile
    Trace::write("director", "resume");
}

bool Director::isInTransition() const { return dynamic_cast<const TransitionScene*>(run().running.get()) != nullptr; }

namespace {
void retire(RefPtr<Scene>& scene)
{
    if (!scene) return;
    RefPtr<Scene> old;
    old.swap(scene);
    if (old->isRunning()) old->onExit();
    old->cleanup();
}
}  // namespace

void Director::setNextScene()
{
    RunState& r = run();
    RefPtr<Scene> next;
    next.swap(r.next);
    // A transition still playing gives way: its outgoing scene leaves now, and its
    // incoming one is what the new request replaces.
    if (auto* playing = dynamic_cast<TransitionScene*>(r.running.get())) {
        RefPtr<Scene> transition = r.running;
        RefPtr<Scene> incoming = playing->complete();
        r.running = incoming;
        if (transition->isRunning()) transition->onExit();
        transition->cleanup();
    }
    if (next.get() == r.running.get()) return;
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene keeps running (and drawing) until the transition ends.
        t->start(r.running.get());
        r.running = next;
        t->onEnter();
        return;
    }
    retire(r.running);
    r.running = next;
    r.running->onEnter();
}

void Director::mainLoop(float dt)
{
    RunState& r = run();
    // Everything that happens while frame N runs carries N in the trace; frame 0 is
    // before the first frame (launch).
    ++r.frames;
    Trace::setFrame(r.frames);
    // Neither changing the screen nor playing (or ending) a transition: a frame with time for work ahead.
    const bool settled = !r.next && !isInTransition();

    if (r.endRequested) {
        r.endRequested = false;
        if (r.next) {
            r.next->cleanup();
            r.next.reset();
        }
        retire(r.running);
        r.ended = true;
        r.animating = false;
    } else if (r.next) {
        setNextScene();
        r.redraw = true;
    }

    if (r.animating && !r.ended) {
        r.actions->update(dt);
        // Emitters registered during the pass wait for the next frame.
        for (std::size_t i = 0, n = r.particles.slotCount(); i < n; ++i)
            if (ParticleSystem* p = r.particles.at(i)) p->update(dt);
        r.particles.closeHoles();
        if (auto* t = dynamic_cast<TransitionScene*>(r.running.get())) {
            r.redraw = true;
            if (t->advance(dt)) {
                RefPtr<Scene> transition = r.running;
                r.running = t->complete();
                if (transition->isRunning()) transition->onExit();
                transition->cleanup();
            }
        }
        r.drewLastFrame = false;
        if (r.renderer && r.redraw) {
            // Cleared first: what asks for a redraw while drawing (an upload left for
            // later) gets the next frame.
            r.redraw = false;
            drawScene(*r.renderer);
            r.drewLastFrame = true;
            ++r.framesDrawn;
        }
        // One particle file a frame, never in a frame that changes the screen, plays a
        // transition or ends one (those build, draw or let go of two screens). Reading
        // one is the same whenever it happens; only the time it takes moves.
        if (settled && !r.next && !r.particleFilesAhead.empty()) {
            const std::string file = r.particleFilesAhead.front();
            r.particleFilesAhead.erase(r.particleFilesAhead.begin());
            readParticleFileAhead(file);
        }
    } else {
        r.drewLastFrame = false;
    }

    Engine::current().pool.drain();
}

void Director::requestRedraw() { run().redraw = true; }
bool Director::drewLastFrame() const { return run().drewLastFrame; }
std::uint64_t Director::framesDrawn() const { return run().framesDrawn; }

void Director::drawScene(Renderer& renderer)
{
    RunState& r = run();
    const Size size = visibleSize();
    renderer.beginFrame(size);
    if (renderer.viewport().size.width <= 0 || renderer.viewport().size.height <= 0)
        renderer.setViewport(Rect(visibleOrigin().x, visibleOrigin().y, size.width, size.height));
    if (r.running) r.running->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::handleTouch(TouchPhase phase, int id, const Vec2& locationInView)
{
    RunState& r = run();
    if (isInTransition() || !r.animating || r.ended) return;
    const Vec2 location(locationInView.x, visibleSize().height - locationInView.y);
    r.dispatcher->dispatchTouch(phase, id, locationInView, location);
}

void Director::handleKey(KeyCode code, bool pressed)
{
    RunState& r = run();
    if (isInTransition() || !r.animating || r.ended) return;
    r.dispatcher->dispatchKey(code, pressed);
}

void Director::purge()
{
    RunState& r = run();
    if (r.next) {
        r.next->cleanup();
        r.next.reset();
    }
    retire(r.running);
    r.actions->removeAll();
    r.dispatcher->removeAllEventListeners();
    r.particles.clear();
    // Released objects may autorelease others; a few rounds empty the pool.
    for (int round = 0; round < 16 && Engine::current().pool.size() > 0; ++round) Engine::current().pool.drain();
    r = RunState();
}

}  // namespace engine
