#pragma once
// Play without a pointer, alike in every shell: the arrows (or a controller's D-pad)
// move a ring between what a player can tap on the running screen, and Select taps the
// one it shows at its centre, so the game answers exactly as to a finger. The ring is
// the shell's: the game never sees it.
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/events.h"

namespace engine {
class Node;
class Renderer;
class Scene;
}  // namespace engine

namespace shell {

struct FocusTarget {
    const engine::Node* node = nullptr;
    engine::Rect box;  // scene coordinates (bottom-left points)
};

// What can be tapped on the running screen now, in drawing order: the enabled items of
// live menus and the pictures the screen marked as its own tap targets; not what is
// hidden (invisible, opacity 0, squashed to scale 0), dimmed (a control that cannot go
// further), disabled, sent aside (centre off the screen) or covered by an opaque
// picture drawn over it. Nothing while a transition plays.
std::vector<FocusTarget> focusTargets();

class FocusRing {
public:
    // Moves the ring to the nearest target in that direction (the first press shows it
    // on the target nearest the screen's centre). Select is ignored here.
    void move(engine::NavKey direction);
    // The focused target's centre in view points (top-left, y down), where a tap lands.
    // With nothing focused yet, the ring is shown instead and false returned.
    bool tapPoint(engine::Vec2& viewPoint);
    // The focused target's box now (scene coordinates), if it is still a target.
    bool focusedBox(engine::Rect& box) const;
    // Draws the ring around the focused target (nothing when there is none).
    void draw(engine::Renderer& renderer) const;
    // Tells when what the ring shows changes (a shell that draws only on change).
    std::function<void()> onChange;

private:
    bool current(FocusTarget& out, const std::vector<FocusTarget>& targets) const;
    void focus(const FocusTarget& target);

    const engine::Node* node_ = nullptr;  // compared, never followed: it may be gone
    const engine::Scene* scene_ = nullptr;
    engine::Vec2 lastCentre_;
};

// A shell's key and controller input for the ring: arrows move it, Select presses and
// releases a finger at the focused target's centre (down on press, up on release, as a
// tap). `touch` is where the shell sends the finger (view points).
class FocusInput {
public:
    explicit FocusInput(FocusRing& ring) : ring_(ring) {}
    void handle(engine::NavKey key, bool pressed);
    std::function<void(engine::TouchPhase, const engine::Vec2&)> touch;

private:
    FocusRing& ring_;
    bool pressing_ = false;
    engine::Vec2 point_;
};

}  // namespace shell
