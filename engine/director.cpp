#include "engine/director.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/trace.h"
#include "engine/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/transitions/transition.h"

namespace engine {

struct Director::Particles {
    std::vector<ParticleSystem*> systems;  // not retained: emitters unregister on exit and death
};

Director* Director::instance()
{
    // Never destroyed: nodes that die during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director() : dispatcher_(new EventDispatcher()), actions_(new ActionManager()), particles_(new Particles()) {}

void Director::setOpenGLView(GLView* view) { view_ = view; }

void Director::setDisplayStats(bool show)
{
    stats_ = show;
    Trace::write("director", show ? "stats on" : "stats off");
}

void Director::setAnimationInterval(double seconds)
{
    interval_ = seconds;
    Trace::writef("director", "interval %.17g", seconds);
}

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : Size(); }

Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2(); }

std::string Director::screenName(const Scene* scene)
{
    if (const auto* t = dynamic_cast<const TransitionScene*>(scene)) scene = t->incoming();
    if (!scene) return {};
    for (const Node* child : scene->children()) {
        if (!dynamic_cast<const Layer*>(child)) continue;
        const char* mangled = typeid(*child).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string name = (status == 0 && demangled) ? demangled : mangled;
        std::free(demangled);
        return name;
    }
    return {};
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    Trace::write("director", "run " + screenName(scene));
    if (running_) {
        // Already running something: behave like a plain replace.
        next_ = scene;
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (const auto* t = dynamic_cast<const TransitionScene*>(scene))
        Trace::write("director",
                     "replace " + screenName(scene) + " " + t->kind() + " " + traceNumber(t->duration()));
    if (next_ && next_.get() != scene) next_->cleanup();  // superseded before it ever ran
    next_ = scene;
}

void Director::end()
{
    Trace::write("director", "end");
    endRequested_ = true;
}

void Director::stopAnimation()
{
    animating_ = false;
    Trace::write("director", "pause");
}

void Director::startAnimation()
{
    animating_ = true;
    Trace::write("director", "resume");
}

bool Director::isInTransition() const { return dynamic_cast<const TransitionScene*>(running_.get()) != nullptr; }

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
    RefPtr<Scene> next;
    next.swap(next_);
    // A transition still playing gives way: its outgoing scene leaves now, and its
    // incoming one is what the new request replaces.
    if (auto* playing = dynamic_cast<TransitionScene*>(running_.get())) {
        RefPtr<Scene> transition = running_;
        RefPtr<Scene> incoming = playing->complete();
        running_ = incoming;
        if (transition->isRunning()) transition->onExit();
        transition->cleanup();
    }
    if (next.get() == running_.get()) return;
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene keeps running (and drawing) until the transition ends.
        t->start(running_.get());
        running_ = next;
        t->onEnter();
        return;
    }
    retire(running_);
    running_ = next;
    running_->onEnter();
}

void Director::mainLoop(float dt)
{
    // Everything that happens while frame N runs carries N in the trace; frame 0 is
    // before the first frame (launch).
    ++frames_;
    Trace::setFrame(frames_);

    if (endRequested_) {
        endRequested_ = false;
        if (next_) {
            next_->cleanup();
            next_.reset();
        }
        retire(running_);
        ended_ = true;
        animating_ = false;
    } else if (next_) {
        setNextScene();
    }

    if (animating_ && !ended_) {
        actions_->update(dt);
        const std::vector<ParticleSystem*> systems = particles_->systems;
        for (ParticleSystem* p : systems)
            if (std::find(particles_->systems.begin(), particles_->systems.end(), p) != particles_->systems.end())
                p->update(dt);
        if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) {
            if (t->advance(dt)) {
                RefPtr<Scene> transition = running_;
                running_ = t->complete();
                if (transition->isRunning()) transition->onExit();
                transition->cleanup();
            }
        }
        if (renderer_) drawScene(*renderer_);
    }

    AutoreleasePool::instance().drain();
}

void Director::drawScene(Renderer& renderer)
{
    const Size size = visibleSize();
    renderer.beginFrame(size);
    if (renderer.viewport().size.width <= 0 || renderer.viewport().size.height <= 0)
        renderer.setViewport(Rect(visibleOrigin().x, visibleOrigin().y, size.width, size.height));
    if (running_) running_->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

void Director::handleTouch(TouchPhase phase, int id, const Vec2& locationInView)
{
    if (isInTransition() || !animating_ || ended_) return;
    const Vec2 location(locationInView.x, visibleSize().height - locationInView.y);
    dispatcher_->dispatchTouch(phase, id, locationInView, location);
}

void Director::handleKey(KeyCode code, bool pressed)
{
    if (isInTransition() || !animating_ || ended_) return;
    dispatcher_->dispatchKey(code, pressed);
}

void Director::addParticleSystem(ParticleSystem* system)
{
    auto& v = particles_->systems;
    if (system && std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}

void Director::removeParticleSystem(ParticleSystem* system)
{
    auto& v = particles_->systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Director::purge()
{
    if (next_) {
        next_->cleanup();
        next_.reset();
    }
    retire(running_);
    actions_->removeAll();
    dispatcher_->removeAllEventListeners();
    particles_->systems.clear();
    // Released objects may autorelease others; a few rounds empty the pool.
    for (int round = 0; round < 16 && AutoreleasePool::instance().size() > 0; ++round)
        AutoreleasePool::instance().drain();
    TextureCache::instance().removeAll();
    view_.reset();
    ended_ = false;
    endRequested_ = false;
    stats_ = true;
    animating_ = true;
    interval_ = 1.0 / 60.0;
    frames_ = 0;
    renderer_ = nullptr;
    Trace::setFrame(0);
}

}  // namespace engine
