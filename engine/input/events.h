#pragma once
// Touches, keys and their listeners. Listeners registered with scene-graph priority are
// tried front first (reverse drawing order of their nodes) and only while their node
// is running and the scene is not in a transition.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Node;

class Touch {
public:
    Touch(int id, const Vec2& locationInView, const Vec2& location) : id_(id), view_(locationInView), gl_(location) {}
    [[nodiscard]] int id() const { return id_; }
    // Bottom-left engine coordinates (points).
    [[nodiscard]] const Vec2& location() const { return gl_; }
    // As the device reports it: top-left origin, y down.
    [[nodiscard]] const Vec2& locationInView() const { return view_; }

private:
    int id_;
    Vec2 view_;
    Vec2 gl_;
};

class Event {
public:
    virtual ~Event() = default;
    void stopPropagation() { stopped_ = true; }
    [[nodiscard]] bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class KeyCode {
    None,
    Back,       // the Android back key
    Escape,
    Backspace,
    Menu,
    Space,
    Enter,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

class EventListener : public Ref {
public:
    [[nodiscard]] Node* node() const { return node_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // not retained: the dispatcher drops listeners when the node goes
    bool enabled_ = true;
    bool registered_ = false;
};

// One touch at a time. onTouchBegan returning true claims the touch: its moves, end
// and cancel then come to this listener; with swallowing on, no listener behind it
// sees the touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

// Key events go to every keyboard listener (front first); nothing swallows them.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Play without a pointer: arrows (or a D-pad) move the shells' focus ring, Select taps
// what it shows. These never reach the game as keys.
enum class NavKey { Up, Down, Left, Right, Select };

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    // Retains the listener; it lives until removed or its node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // Called by the platform shell (through the director, which drops input during
    // transitions). `locationInView` is top-left based; `location` bottom-left based.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& locationInView, const Vec2& location);
    void dispatchKey(KeyCode code, bool pressed);

    EventDispatcher();
    ~EventDispatcher();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Impl& impl();
};

}  // namespace engine
