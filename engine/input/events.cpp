/*
 * Delivers touches and keys to listeners attached to scene nodes, the node drawn last being asked
 * first. Listeners are kept in registration order, and frontFirst ranks them anew for each key and
 * each touch begin by walking the running scene. A touch begin decides who claims the touch id,
 * and its later phases go to those claimers alone. Callbacks may add, remove or disable listeners,
 * so dispatch iterates over counted copies and checks live() before each call.
 */
#include "engine/input/events.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return autoreleased(new EventListenerTouchOneByOne()); }

EventListenerKeyboard* EventListenerKeyboard::create() { return autoreleased(new EventListenerKeyboard()); }

struct EventDispatcher::Impl {
    // Registration order; dispatch re-sorts by the scene's drawing order.
    std::vector<RefPtr<EventListener>> listeners;
    // Touch id -> the listeners that claimed it at touch begin.
    std::map<int, std::vector<RefPtr<EventListenerTouchOneByOne>>> claims;
};

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

EventDispatcher::Impl& EventDispatcher::impl()
{
    // Created on first use; the removal methods return early while it is still null.
    if (!impl_) impl_ = std::make_unique<Impl>();
    return *impl_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener can be registered once at a time: adding it again, even for another node, does
    // nothing until it is removed.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    impl().listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !impl_ || !listener->registered_) return;
    // Cleared before the erase, which may drop the last reference to the listener. The cleared
    // node also makes live() fail, so a dispatch in progress or a claimed touch skips it.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Dispatch works on its own copy, so erasing here is safe inside a callback.
    auto& v = impl_->listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
            v.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (!impl_ || !node) return;
    auto& v = impl_->listeners;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [node](const RefPtr<EventListener>& l) {
                               // Matches this node alone, not its children.
                               if (l->node_ != node) return false;
                               l->registered_ = false;
                               l->node_ = nullptr;
                               return true;
                           }),
            v.end());
}

void EventDispatcher::removeAllEventListeners()
{
    if (!impl_) return;
    for (auto& l : impl_->listeners) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    impl_->listeners.clear();
    // Touches in progress lose their claimers, so their later phases reach nobody.
    impl_->claims.clear();
}

namespace {
// Drawing-order index of every node that has a listener (in the running scene).
void walk(const Node* node, const std::unordered_set<const Node*>& wanted,
          std::unordered_map<const Node*, std::size_t>& order, std::size_t& counter)
{
    const std::vector<Node*>& kids = node->children();
    std::size_t i = 0;
    // Numbers nodes in drawing order: children with negative z, the node itself, then the rest. It
    // counts on children being sorted by z, as this loop stops at the first that isn't negative. A
    // node with children B at -1 and C at 0 gives B 0, the node 1 and C 2, so C is asked first.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(kids[i], wanted, order, counter);
    const std::size_t mine = counter++;
    if (wanted.count(node)) order[node] = mine;
    for (; i < kids.size(); ++i) walk(kids[i], wanted, order, counter);
}

// Listeners of type L whose node is running in the running scene, front first.
template <class L>
std::vector<RefPtr<L>> frontFirst(const std::vector<RefPtr<EventListener>>& all)
{
    std::vector<std::pair<std::size_t, RefPtr<L>>> found;
    std::unordered_set<const Node*> wanted;
    // Collected first so that walk stores an index just for nodes with a listener of this type,
    // though it still counts every node.
    for (const auto& l : all)
        if (dynamic_cast<L*>(l.get()) && l->node()) wanted.insert(l->node());
    std::vector<RefPtr<L>> out;
    const Scene* scene = Engine::current().run.running.get();
    if (wanted.empty() || !scene) return out;
    std::unordered_map<const Node*, std::size_t> order;
    std::size_t counter = 0;
    walk(scene, wanted, order, counter);
    for (const auto& l : all) {
        auto* typed = dynamic_cast<L*>(l.get());
        if (!typed || !l->isEnabled() || !l->node() || !l->node()->isRunning()) continue;
        const auto it = order.find(l->node());
        // A node that walk didn't reach is outside the running scene, and its listener is left
        // out.
        if (it != order.end()) found.emplace_back(it->second, RefPtr<L>(typed));
    }
    // Front first; listeners of one node keep their registration order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

bool live(const EventListener& l) { return l.isEnabled() && l.node() != nullptr; }
}  // namespace

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& locationInView, const Vec2& location)
{
    Impl& d = impl();
    Touch touch(id, locationInView, location);
    if (phase == TouchPhase::Began) {
        d.claims.erase(id);  // a touch whose end never arrived
        const auto candidates = frontFirst<EventListenerTouchOneByOne>(d.listeners);
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
        Event event;
        for (const auto& l : candidates) {
            if (!live(*l) || !l->onTouchBegan) continue;
            auto began = l->onTouchBegan;  // a handler may replace itself
            if (began(&touch, &event)) {
                claimed.push_back(l);
                // Swallowing keeps the touch from nodes further back. A claimer that doesn't
                // swallow lets them claim it too, so one id may have several claimers.
                if (l->isSwallowTouches()) break;
            }
            // Checked after the claim is noted, so a handler that returns true and stops the event
            // still gets the later phases.
            if (event.isStopped()) break;
        }
        if (!claimed.empty()) d.claims[id] = std::move(claimed);
        return;
    }
    const auto it = d.claims.find(id);
    if (it == d.claims.end()) return;
    auto claimers = it->second;  // callbacks may start or end other touches
    // Ended and cancelled touches give up their claim before the callbacks run, so a new touch
    // begun with the same id inside one keeps its own claim.
    if (phase != TouchPhase::Moved) d.claims.erase(id);
    Event event;
    for (const auto& l : claimers) {
        if (!live(*l)) continue;
        // Copied out of the listener, so a callback that replaces itself doesn't destroy the
        // function being run.
        auto fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                  : phase == TouchPhase::Ended ? l->onTouchEnded
                                               : l->onTouchCancelled;
        if (fn) fn(&touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    Impl& d = impl();
    // Keys have no claims: a press and its release are each ranked afresh, and go on to listeners
    // further back until one stops the event.
    const auto candidates = frontFirst<EventListenerKeyboard>(d.listeners);
    Event event;
    for (const auto& l : candidates) {
        if (!live(*l)) continue;
        const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) {
            auto call = fn;  // the handler may replace itself
            call(code, &event);
        }
        if (event.isStopped()) break;
    }
}

}  // namespace engine
