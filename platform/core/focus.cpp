/*
 * Lets direction keys and a select key work a touch interface: focusTargets() lists the controls
 * of the running scene that can be tapped now, FocusRing remembers one of them, and FocusInput
 * turns keys into moves or into touches at that control's centre. The list is built afresh for
 * each move, tap and draw, and the remembered node is only compared by address with its entries,
 * not read through. A control that has left the list therefore loses its ring. Boxes have y
 * pointing up; tapPoint() flips it for touches.
 */
#include "platform/core/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/menu.h"
#include "engine/scene/menu_item.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace shell {

namespace {

// A control at this opacity or below is hidden (0) or dimmed because it cannot go
// further (100): the ring passes it by.
constexpr int kDimmed = 100;

// One visited node. Its place in the list is its drawing order, so a later entry lies over an
// earlier one; `covers` marks a picture that can hide what is beneath it.
struct Drawn {
    const engine::Node* node;
    engine::Rect box;
    bool target;
    bool covers;
};

// Compares the whole name, so a subclass that reports a name of its own does not match.
bool is(const engine::Node* node, std::string_view type) { return type == node->typeName(); }

// The scene in drawing order, as Node::visit walks it. `live`: inside menus that take
// touches (visible, enabled and not squashed, as the menu's own rule has it).
void walk(const engine::Node* node, const engine::AffineTransform& parentToWorld, bool live, std::vector<Drawn>& out)
{
    // Returning here drops the children too, so nothing under a hidden node is a target or a
    // cover.
    if (!node->isVisible()) return;
    const engine::AffineTransform toWorld = parentToWorld.concat(node->nodeToParentTransform());
    // A zero determinant means the node is squashed to a line or a point, with no area to tap.
    if (toWorld.determinant() == 0.0f) return;
    // `live` can only be turned off on the way down: an enabled menu inside a disabled one stays
    // dead.
    if (is(node, "Menu")) live = live && static_cast<const engine::Menu*>(node)->isEnabled();
    const engine::Size size = node->contentSize();
    const engine::Rect box = toWorld.applyToRect(engine::Rect(0, 0, size.width, size.height));
    bool target = false;
    // Opacity 101 passes and 100 does not. Only this node is ruled out; its children are still
    // walked and judged by their own opacity.
    if (node->opacity() > kDimmed) {
        if (is(node, "MenuItem")) target = live && static_cast<const engine::MenuItemImage*>(node)->isEnabled();
        else target = node->isTapTarget();
    }
    const bool covers = node->opacity() == 255 && is(node, "Sprite") &&
                        static_cast<const engine::Sprite*>(node)->texture() != nullptr;
    const std::vector<engine::Node*>& kids = node->children();
    std::size_t i = 0;
    // Children with negative z are drawn before their parent. The loop stops at the first z of 0
    // or more, so it relies on children() being in z order.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(kids[i], toWorld, live, out);
    out.push_back({node, box, target, covers});
    for (; i < kids.size(); ++i) walk(kids[i], toWorld, live, out);
}

bool contains(const engine::Rect& outer, const engine::Rect& inner)
{
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

// A node counts as inside itself.
bool inside(const engine::Node* node, const engine::Node* ancestor)
{
    for (const engine::Node* n = node; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

engine::Vec2 centre(const engine::Rect& r) { return {r.midX(), r.midY()}; }

// Distance along the direction and across it; false when `to` is not that way.
bool along(engine::NavKey direction, const engine::Vec2& from, const engine::Vec2& to, float& ahead, float& across)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    switch (direction) {
    case engine::NavKey::Right: ahead = dx; across = std::fabs(dy); break;
    case engine::NavKey::Left: ahead = -dx; across = std::fabs(dy); break;
    case engine::NavKey::Up: ahead = dy; across = std::fabs(dx); break;
    case engine::NavKey::Down: ahead = -dy; across = std::fabs(dx); break;
    case engine::NavKey::Select: return false;
    }
    // Needs more than half a unit of headway, so controls in the same row or column are not taken
    // as being ahead.
    return ahead > 0.5f;
}

const FocusTarget* nearest(const std::vector<FocusTarget>& targets, const engine::Vec2& point)
{
    const FocusTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const FocusTarget& t : targets) {
        const engine::Vec2 c = centre(t.box);
        const float d = std::hypot(c.x - point.x, c.y - point.y);
        // On a tie the earlier target wins; an empty list gives null.
        if (d < bestDistance) {
            bestDistance = d;
            best = &t;
        }
    }
    return best;
}

}  // namespace

std::vector<FocusTarget> focusTargets()
{
    std::vector<FocusTarget> targets;
    auto* director = engine::Director::instance();
    const engine::Scene* scene = director->runningScene();
    if (!scene || director->isInTransition() || director->hasEnded()) return targets;
    std::vector<Drawn> drawn;
    walk(scene, engine::AffineTransform::identity(), true, drawn);
    const engine::Size visible = director->visibleSize();
    const engine::Rect screen(0, 0, visible.width, visible.height);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        // The centre is where a tap will land, so a control whose centre is off screen is left out
        // even if part of it shows.
        if (!d.target || !screen.containsPoint(centre(d.box))) continue;
        bool covered = false;
        // Only later entries can cover, and a control's own descendants, such as a button's
        // picture, do not count. One picture must hold the whole box: two that hide half each
        // leave the control in the list.
        for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j)
            covered = drawn[j].covers && !inside(drawn[j].node, d.node) && contains(drawn[j].box, d.box);
        if (!covered) targets.push_back({d.node, d.box});
    }
    return targets;
}

bool FocusRing::current(FocusTarget& out, const std::vector<FocusTarget>& targets) const
{
    // The scene is checked as well as the node, so focus does not carry over to another scene.
    if (!node_ || scene_ != engine::Director::instance()->runningScene()) return false;
    for (const FocusTarget& t : targets) {
        if (t.node == node_) {
            out = t;
            return true;
        }
    }
    return false;
}

void FocusRing::focus(const FocusTarget& target)
{
    const bool changed = target.node != node_;
    node_ = target.node;
    scene_ = engine::Director::instance()->runningScene();
    lastCentre_ = centre(target.box);
    // Called after the fields are set, so a handler sees the new focus; focusing the same node
    // again only refreshes the centre.
    if (changed && onChange) onChange();
}

void FocusRing::move(engine::NavKey direction)
{
    const std::vector<FocusTarget> targets = focusTargets();
    if (targets.empty()) return;
    FocusTarget from;
    if (!current(from, targets)) {
        // Nothing shown yet, or what was shown went away: start near where it was (a
        // new screen: its centre).
        engine::Vec2 start = lastCentre_;
        if (scene_ != engine::Director::instance()->runningScene()) {
            const engine::Size visible = engine::Director::instance()->visibleSize();
            start = {visible.width / 2, visible.height / 2};
        }
        // This key press only brings the ring up; its direction is not used.
        if (const FocusTarget* t = nearest(targets, start)) focus(*t);
        return;
    }
    // Nearest in that direction, straying sideways counting double.
    const engine::Vec2 c = centre(from.box);
    const FocusTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusTarget& t : targets) {
        if (t.node == from.node) continue;
        float ahead = 0, across = 0;
        if (!along(direction, c, centre(t.box), ahead, across)) continue;
        // Going right, a target 100 ahead and 10 across scores 120 and beats one 60 ahead and 40
        // across, which scores 140.
        const float score = ahead + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    // With nothing that way the focus stays, but its present centre is kept as the starting point
    // should the control go away.
    if (best) focus(*best);
    else lastCentre_ = c;
}

bool FocusRing::tapPoint(engine::Vec2& viewPoint)
{
    const std::vector<FocusTarget> targets = focusTargets();
    FocusTarget t;
    if (!current(t, targets)) {
        // With no ring showing, the first Select shows one instead of tapping a control the player
        // has not seen marked.
        move(engine::NavKey::Select);
        return false;
    }
    const engine::Vec2 c = centre(t.box);
    // Touch points count y from the top: with a height of 1024, a centre at y = 1000 becomes 24.
    viewPoint = {c.x, engine::Director::instance()->visibleSize().height - c.y};
    return true;
}

bool FocusRing::focusedBox(engine::Rect& box) const
{
    FocusTarget t;
    if (!current(t, focusTargets())) return false;
    box = t.box;
    return true;
}

void FocusRing::draw(engine::Renderer& renderer) const
{
    engine::Rect box;
    if (!focusedBox(box)) return;
    // A bright band between two dark ones: it stands out on light and dark art alike.
    const float unit = std::max(2.0f, engine::Director::instance()->visibleSize().width / 256);
    struct Band {
        float outset, width;
        engine::Color4B colour;
    };
    // Outset is the gap from the box to the band's inner edge. At a width of 768 the unit is 3, so
    // the bands span 0 to 3, 3 to 9 and 9 to 12 outside the box.
    const Band bands[] = {
        {0, unit, {40, 10, 60, 255}},
        {unit, 2 * unit, {255, 235, 59, 255}},
        {3 * unit, unit, {40, 10, 60, 255}},
    };
    auto quad = [&renderer](float x0, float y0, float x1, float y1, const engine::Color4B& c) {
        engine::Vertex q[4];
        const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) q[i] = {xs[i], ys[i], 0, 0, c.r, c.g, c.b, c.a};
        renderer.drawQuad(nullptr, q, engine::BlendMode::Alpha);
    };
    for (const Band& b : bands) {
        const float x0 = box.minX() - b.outset - b.width, x1 = box.maxX() + b.outset + b.width;
        const float y0 = box.minY() - b.outset - b.width, y1 = box.maxY() + b.outset + b.width;
        quad(x0, y0, x1, y0 + b.width, b.colour);          // bottom
        quad(x0, y1 - b.width, x1, y1, b.colour);          // top
        // The sides stop short of the bottom and top strips, so the corners are drawn once.
        quad(x0, y0 + b.width, x0 + b.width, y1 - b.width, b.colour);  // left
        quad(x1 - b.width, y0 + b.width, x1, y1 - b.width, b.colour);  // right
    }
}

void FocusInput::handle(engine::NavKey key, bool pressed)
{
    if (key != engine::NavKey::Select) {
        // Directions act on the press; their release does nothing.
        if (pressed) ring_.move(key);
        return;
    }
    // While pressing_ is set, a repeated press is ignored, so each Began gets one Ended.
    if (pressed && !pressing_) {
        // When this press only showed the ring, pressing_ stays false and the release sends no
        // touch.
        if (!ring_.tapPoint(point_)) return;
        pressing_ = true;
        if (touch) touch(engine::TouchPhase::Began, point_);
    } else if (!pressed && pressing_) {
        pressing_ = false;
        // Ends at the point saved on the press, even if the control or the focus has moved since.
        if (touch) touch(engine::TouchPhase::Ended, point_);
    }
}

}  // namespace shell
