#pragma once
// Scene-graph node: position, scale, rotation, opacity, z-order, tag, anchor point and
// children ordered by z-order then by order of insertion. Transforms are cached lazily.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class EventDispatcher;
class Renderer;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Two-phase construction: factories call init(); false means the node is unusable.
    virtual bool init();

    // --- hierarchy -------------------------------------------------------------
    // addChild retains the child. Adding a child that already has a parent is a
    // programming error (logged, ignored).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    [[nodiscard]] Node* parent() const { return parent_; }
    // In drawing order, back to front: by z-order, equal z-orders by insertion.
    [[nodiscard]] const std::vector<Node*>& children() const;
    [[nodiscard]] Node* childByTag(int tag) const;

    // --- geometry ----------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] const Vec2& position() const { return position_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    [[nodiscard]] float rotation() const { return rotation_; }
    // Normalised (0..1) point of the content that sits at position(). Default centre
    // (0.5, 0.5); scenes, layers and menus use (0, 0).
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& anchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& contentSize() const { return contentSize_; }

    // Content rectangle after anchor, scale and rotation, in the parent's coordinates.
    [[nodiscard]] Rect boundingBox() const;
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- appearance --------------------------------------------------------------
    // 0..255; applies to what this node draws itself, it does not cascade to children.
    virtual void setOpacity(std::uint8_t opacity);
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    virtual void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void setLocalZOrder(int z);
    [[nodiscard]] int localZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int tag() const { return tag_; }

    // --- actions -----------------------------------------------------------------
    // Starts the action on this node (a second action never stops the first). Actions
    // of a node that is not in the running scene wait until it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // --- life cycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and listeners of this node and its children (when it leaves for good).
    virtual void cleanup();
    [[nodiscard]] bool isRunning() const { return running_; }
    [[nodiscard]] EventDispatcher* eventDispatcher() const;

    // --- drawing -----------------------------------------------------------------
    // Draws this node and its children (children with z < 0 behind it, others in front).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws what this node itself shows; `toWorld` maps its content to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld);

    // --- introspection (dump, trace) -------------------------------------------
    // "Node", "Scene", "Layer", "Sprite", "Menu", "MenuItem", "Particles".
    [[nodiscard]] virtual const char* typeName() const { return "Node"; }
    // The picture file this node shows, or empty.
    [[nodiscard]] virtual std::string textureName() const { return {}; }
    // Game state for the runner's `state` command: "key=value key=value ...".
    [[nodiscard]] virtual std::string debugState() const { return {}; }
    // The screen's own touch handler answers taps on this picture, so a player without a
    // pointer may focus it (the shells' focus ring). Not traced or dumped.
    void setTapTarget(bool target) { tapTarget_ = target; }
    [[nodiscard]] bool isTapTarget() const { return tapTarget_; }
    // Monotonic insertion stamp used to order siblings of equal z-order.
    [[nodiscard]] std::uint64_t orderOfArrival() const { return orderOfArrival_; }

protected:
    template <class T>
    friend T* createInitialised();  // the one factory body (core/ref.h)
    Node();
    void markTransformDirty();
    // An idle node without children draws nothing: its parent's visit passes it by at
    // no cost (a finished particle burst that stays in the tree).
    void setIdle(bool idle);

private:
    void sortChildrenIfNeeded() const;
    const std::vector<Node*>& visitedChildren() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    mutable std::vector<Node*> visited_;  // children_ without the idle ones, same order
    mutable bool visitedDirty_ = true;
    bool idle_ = false;
    Vec2 position_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    int localZOrder_ = 0;
    int tag_ = -1;
    bool running_ = false;
    bool tapTarget_ = false;
    std::uint64_t orderOfArrival_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
