/*
 * Keeps running actions grouped by target node and steps them on each update(). A list of entries
 * holds the order and a map finds a target's entry. Records are shared, so the snapshot update()
 * walks stays valid whatever an action adds or removes. Removal marks a record, and compact()
 * erases marked ones when no update is under way. The manager holds references to actions but bare
 * pointers to nodes, so a node has to be removed or forgotten before it dies.
 */
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/actions/action.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"

namespace engine {

struct ActionManager::Impl {
    struct Record {
        RefPtr<Action> action;
        Node* target = nullptr;
        bool removed = false;
    };
    struct Entry {
        Node* target = nullptr;  // null once the target has been dropped
        bool paused = false;
        std::vector<std::shared_ptr<Record>> records;
    };
    // In the order each target got its first action.
    std::vector<std::unique_ptr<Entry>> entries;
    // Points into entries, whose heap-allocated elements keep their address when the vector grows.
    // A dropped target leaves this map at once, while its entry may wait for compact().
    std::unordered_map<const Node*, Entry*> byTarget;
    // Above 0 while update() is stepping, which makes compact() return without erasing.
    int updating = 0;

    Entry* find(const Node* target) const
    {
        const auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    void drop(Node* target, bool stop)
    {
        Entry* e = find(target);
        if (!e) return;
        // Unhooked before any stop() call, so an action added from inside one gets a fresh entry,
        // not the one being emptied.
        byTarget.erase(target);
        e->target = nullptr;
        for (auto& r : e->records) {
            if (r->removed) continue;
            r->removed = true;
            if (stop) r->action->stop();
        }
        compact();
    }

    // Removal is lazy while stepping, so nothing moves under the update loop.
    void compact()
    {
        if (updating) return;
        for (auto& e : entries) {
            auto& v = e->records;
            v.erase(std::remove_if(v.begin(), v.end(), [](const auto& r) { return r->removed; }), v.end());
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [this](const std::unique_ptr<Entry>& e) {
                                         // An entry lives only while it has a target and records.
                                         // A target that loses its last action therefore loses its
                                         // paused state too.
                                         if (e->target && !e->records.empty()) return false;
                                         if (e->target && find(e->target) == e.get()) byTarget.erase(e->target);
                                         return true;
                                     }),
                      entries.end());
    }
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    if (!impl_) impl_ = std::make_unique<Impl>();
    Impl::Entry* e = impl_->find(target);
    if (!e) {
        impl_->entries.push_back(std::make_unique<Impl::Entry>());
        e = impl_->entries.back().get();
        e->target = target;
        // The paused argument counts only for a target's first entry; a later action joins in
        // whatever state the entry has.
        e->paused = paused;
        impl_->byTarget[target] = e;
    }
    auto r = std::make_shared<Impl::Record>();
    r->action = action;
    r->target = target;
    e->records.push_back(r);
    // Start values are read now, although the first step comes with a later update().
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!impl_ || !action) return;
    for (auto& e : impl_->entries)
        for (auto& r : e->records)
            if (!r->removed && r->action.get() == action) {
                r->removed = true;
                // Keeps the action valid through stop() and compact(), which may drop the record's
                // reference.
                RefPtr<Action> keep(action);
                action->stop();
                impl_->compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (impl_) impl_->drop(target, true);
}

void ActionManager::forgetTarget(Node* target)
{
    if (impl_) impl_->drop(target, false);
}

void ActionManager::pauseTarget(Node* target)
{
    if (!impl_) return;
    if (Impl::Entry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (!impl_) return;
    if (Impl::Entry* e = impl_->find(target)) e->paused = false;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    if (!impl_) return 0;
    const Impl::Entry* e = impl_->find(target);
    if (!e) return 0;
    // Marked records can linger until compact(), so the vector's size would count too many.
    return static_cast<std::size_t>(
        std::count_if(e->records.begin(), e->records.end(), [](const auto& r) { return !r->removed; }));
}

void ActionManager::update(float dt)
{
    if (!impl_) return;
    // Only what exists now is stepped: actions started during this update wait a frame.
    std::vector<std::shared_ptr<Impl::Record>> snapshot;
    for (auto& e : impl_->entries)
        if (e->target) snapshot.insert(snapshot.end(), e->records.begin(), e->records.end());
    bool stepped = false;
    ++impl_->updating;
    for (auto& r : snapshot) {
        if (r->removed) continue;
        // Looked up afresh for each record, because an earlier action in this pass may have paused
        // or dropped the target.
        const Impl::Entry* e = impl_->find(r->target);
        if (!e || e->paused) continue;
        // Both stay alive through the step even if the step drops them.
        RefPtr<Node> keepTarget(r->target);
        RefPtr<Action> keepAction(r->action);
        stepped = true;
        r->action->step(dt);
        if (!r->removed && r->action->isDone()) {
            // Marked before stop(), so a removal made from inside it does not stop the action a
            // second time.
            r->removed = true;
            r->action->stop();
        }
    }
    --impl_->updating;
    impl_->compact();
    // Every action works on a node; even a wait or a call may end in a change.
    if (stepped) requestRedraw();
}

void ActionManager::removeAll()
{
    if (!impl_) return;
    for (auto& e : impl_->entries) {
        e->target = nullptr;
        // No stop() is called here, so an Animate does not restore its picture. During an update
        // the marks make the remaining records be skipped.
        for (auto& r : e->records) r->removed = true;
    }
    impl_->byTarget.clear();
    impl_->compact();
}

}  // namespace engine
