/*
 * Keeps a tree of reference-counted nodes and draws it back to front. A parent retains its
 * children, which point back through a bare parent_. Changes mostly set dirty flags: the child
 * order, the list of children to visit and the local matrix are rebuilt when next read. onEnter()
 * and onExit() pass the running state down the tree, resuming and pausing actions in the run's
 * shared action manager, and visit() combines the matrices on its way down.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/action.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trig.h"
#include "engine/input/events.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
ActionManager& actions() { return *Engine::current().run.actions; }
}  // namespace

Node::Node() = default;

Node::~Node()
{
    // A child retained elsewhere outlives this node, so its back pointer is cleared before the
    // release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Nothing may keep pointing at a node that is gone.
    actions().forgetTarget(this);
    eventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() { return createInitialised<Node>(); }

bool Node::init() { return true; }

// The shorter forms pass on the child's own z-order and tag, so whatever was set on it before the
// call is kept.
void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        logWarning("addChild: null child ignored");
        return;
    }
    if (child->parent_ || child == this) {
        logWarning("addChild: child already has a parent, ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    // The counter is shared by the whole run and only grows here, so a child removed and added
    // again comes after its siblings of equal z-order.
    child->orderOfArrival_ = ++Engine::current().run.arrival;
    child->markTransformDirty();
    children_.push_back(child);
    childrenDirty_ = true;
    visitedDirty_ = true;
    if (idle_ && parent_) parent_->visitedDirty_ = true;  // it has a child to draw now
    // Under a parent that is not running, the child waits for the parent's onEnter().
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);  // onExit and cleanup run the game's code, which may remove it too
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched only now, because the calls above may change children_ and spoil an iterator taken
    // earlier.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // it did
    children_.erase(it);
    visitedDirty_ = true;
    requestRedraw();
    // An idle node that lost its last child has nothing left to draw, so its parent must rebuild
    // its own list.
    if (idle_ && parent_) parent_->visitedDirty_ = true;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent()
{
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren()
{
    std::vector<Node*> old;
    // Emptied before any child is told, so code run from onExit() or cleanup() sees no children
    // here, and a child it adds goes into the new list and stays.
    old.swap(children_);
    visitedDirty_ = true;
    requestRedraw();
    if (idle_ && parent_) parent_->visitedDirty_ = true;
    for (Node* child : old) {
        if (child->running_) child->onExit();
        child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty_) return;
    // std::sort does not keep the order of equal elements, so the arrival stamp settles ties:
    // z-orders 0, 5, 0 with stamps 1, 2, 3 come out as stamps 1, 3, 2.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
    visitedDirty_ = true;
}

const std::vector<Node*>& Node::visitedChildren() const
{
    // Must come first: a sort sets visitedDirty_, since visited_ copies the order of children_.
    sortChildrenIfNeeded();
    if (visitedDirty_) {
        visited_.clear();
        for (Node* child : children_)
            if (!child->idle_ || !child->children_.empty()) visited_.push_back(child);
        visitedDirty_ = false;
    }
    return visited_;
}

void Node::setIdle(bool idle)
{
    if (idle_ == idle) return;
    idle_ = idle;
    // It is the parent's visited_ that lists this node or leaves it out.
    if (parent_) parent_->visitedDirty_ = true;
    requestRedraw();
}

const std::vector<Node*>& Node::children() const
{
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::childByTag(int tag) const
{
    // The list is sorted, so of several children with the same tag the one furthest back is
    // returned.
    for (Node* child : children())
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::markTransformDirty()
{
    transformDirty_ = true;
    requestRedraw();
}

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const
{
    if (transformDirty_) {
        // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
        double s = 0, c = 1;
        sinCosDegrees(rotation_, s, c);
        // At 90 degrees and scale 1, s = 1 and c = 0, so the content's x axis maps to (0, -1):
        // downwards, which is clockwise with y pointing up.
        const double a = c * scaleX_, b = -s * scaleX_, cc = s * scaleY_, d = c * scaleY_;
        const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
        const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
        transform_.a = static_cast<float>(a);
        transform_.b = static_cast<float>(b);
        transform_.c = static_cast<float>(cc);
        transform_.d = static_cast<float>(d);
        // The anchor's scaled and rotated offset is taken off, so that the anchor lands on
        // position_. Content 100 x 50, scale 2, no rotation, anchor (0.5, 0.5), position (200,
        // 100): tx = 200 - 2 * 50 = 100, ty = 100 - 2 * 25 = 50.
        transform_.tx = static_cast<float>(position_.x - (a * ax + cc * ay));
        transform_.ty = static_cast<float>(position_.y - (b * ax + d * ay));
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Walks to the root at each call, as only local matrices are cached. Each ancestor goes on the
    // left, so the innermost matrix applies first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    const AffineTransform t = nodeToWorldTransform();
    if (t.determinant() == 0.0f) {
        // A node squashed to nothing contains no point.
        const float far = std::numeric_limits<float>::max();
        return {far, far};
    }
    return t.inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

void Node::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
    requestRedraw();
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
    requestRedraw();
}

void Node::setLocalZOrder(int z)
{
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The arrival stamp stays as it was, so among siblings of the new z-order this node is placed
    // by when it was added.
    if (parent_) parent_->childrenDirty_ = true;
    requestRedraw();
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

std::size_t Node::numberOfRunningActions() const
{
    return actions().numberOfRunningActionsInTarget(this);
}

void Node::onEnter()
{
    running_ = true;
    actions().resumeTarget(this);
    // A copy, because a child's onEnter() may change children_. running_ is already true, so a
    // child added meanwhile enters through addChild().
    const std::vector<Node*> snapshot = children();
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit()
{
    actions().pauseTarget(this);
    const std::vector<Node*> snapshot = children();
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    running_ = false;
}

void Node::cleanup()
{
    stopAllActions();
    eventDispatcher()->removeEventListenersForTarget(this);
    const std::vector<Node*> snapshot = children();
    for (Node* child : snapshot)
        if (child->parent_ == this) child->cleanup();
}

EventDispatcher* Node::eventDispatcher() const { return Engine::current().run.dispatcher.get(); }

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Squashed to nothing (a closed dialog): neither it nor its children show.
    if (toWorld.determinant() == 0.0f) return;
    const std::vector<Node*>& kids = visitedChildren();
    // The children are sorted, so one index splits them: with z-orders -1, 0 and 2, the first is
    // drawn, then this node, then the other two.
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
