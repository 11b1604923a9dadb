/*
 * Builds small node trees and checks what the scene graph makes of them: draw order, geometry,
 * ownership and the running state. Tests that look at drawing first enter picture sizes in
 * decoder.sizes, hang sprites under runLayer(), and pass a RecordingRenderer to drawScene to
 * compare the quads and texture names it received. The others call nodes directly, often on trees
 * outside the scene. A node from create() carries a reference that the autorelease pool gives up
 * later, so tests that must keep a node through a drain or a removal retain it and release it at
 * the end.
 */
#include "support.h"

using namespace engine;
using enginetest::RecordingRenderer;
using NodeTest = enginetest::EngineTest;

TEST_F(NodeTest, DrawsByZThenInsertionWithNegativeZBehindTheParent)
{
    for (const char* n : {"parent.png", "a.png", "b.png", "c.png", "d.png", "e.png"}) decoder.sizes[n] = {10, 10};
    Layer* layer = runLayer();
    Sprite* parent = Sprite::create("parent.png");
    parent->setPosition(100, 100);
    layer->addChild(parent);
    parent->addChild(Sprite::create("a.png"), 1);
    parent->addChild(Sprite::create("b.png"), -1);
    parent->addChild(Sprite::create("c.png"), 0);
    parent->addChild(Sprite::create("d.png"), 1);
    Sprite* e = Sprite::create("e.png");
    parent->addChild(e, 5);
    // Moves e from the far end to the front: -2 sorts below b at -1, so e is drawn first although
    // it was added last.
    e->setLocalZOrder(-2);  // reordering keeps the arrival stamp

    RecordingRenderer r;
    director()->drawScene(r);
    // Negative children come before the parent (-2, -1), then the parent itself, then 0, 1, 1. The
    // tie at 1 goes to a, which was added before d.
    EXPECT_EQ(r.textures(),
              (std::vector<std::string>{"e.png", "b.png", "parent.png", "c.png", "a.png", "d.png"}));
    // The child list itself is in draw order after the scene was drawn, not in the order of the
    // addChild calls.
    std::vector<Node*> kids = parent->children();
    ASSERT_EQ(kids.size(), 5u);
    EXPECT_EQ(kids.front(), e);
}

// Each box is x, y, width, height in the parent's space, for a 40 by 20 node whose anchor sits at
// (100, 100). With anchor (1, 1) and scale (2, 0.5) the size becomes 80 by 10 and lies wholly to
// the lower left, hence {20, 90, 80, 10}. A negative scale must still give a positive width, and
// scale 0 shrinks the box to the position itself.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation)
{
    struct Case {
        Vec2 anchor;
        float sx, sy, rot;
        Rect box;
    } cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {80, 90, 40, 20}},
        {{0, 0}, 1, 1, 0, {100, 100, 40, 20}},
        {{1, 1}, 2, 0.5f, 0, {20, 90, 80, 10}},
        {{0.5f, 0.5f}, 1, 1, 90, {90, 80, 20, 40}},
        {{0, 0}, 1, 1, 90, {100, 60, 20, 40}},  // clockwise: +x turns to -y
        {{0.5f, 0.5f}, -1, 1, 180, {80, 90, 40, 20}},
        {{0.5f, 0.5f}, 0, 0, 0, {100, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize({40, 20});
        n->setPosition(100, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        const Rect b = n->boundingBox();
        const std::string what = "anchor " + std::to_string(c.anchor.x) + " rot " + std::to_string(c.rot);
        // The four edges are compared with a tolerance because a turn by 90 or 180 degrees in
        // floating point does not land exactly on whole numbers.
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-4) << what;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-4) << what;
        EXPECT_NEAR(b.maxX(), c.box.maxX(), 1e-4) << what;
        EXPECT_NEAR(b.maxY(), c.box.maxY(), 1e-4) << what;
    }
}

TEST_F(NodeTest, HitTestsIncludeEdgesAndSpacesConvertBothWays)
{
    Node* outer = Node::create();
    outer->setAnchorPoint({0, 0});
    outer->setPosition(50, 60);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setPosition(5, 5);
    outer->addChild(inner);
    const Rect box = inner->boundingBox();  // (0,0)..(10,10) in outer's space
    // Corners and edges count as inside on all four sides; the next line steps 0.01 beyond the
    // left and the top edge.
    for (const Vec2& p : {Vec2(0, 0), Vec2(10, 10), Vec2(10, 0), Vec2(5, 10)}) EXPECT_TRUE(box.containsPoint(p));
    for (const Vec2& p : {Vec2(-0.01f, 5), Vec2(5, 10.01f)}) EXPECT_FALSE(box.containsPoint(p));

    const Vec2 world = inner->convertToWorldSpace({0, 0});  // inner's origin: outer (0,0) -> world (50,60)
    EXPECT_FLOAT_EQ(world.x, 50);
    EXPECT_FLOAT_EQ(world.y, 60);
    // The way back undoes the outer node first: (70 - 50) / 2 and (80 - 60) / 2 give (10, 10), and
    // inner's origin lies at outer's (0, 0), so nothing more is subtracted.
    const Vec2 local = inner->convertToNodeSpace({70, 80});
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 10);
    outer->setPosition(0, 0);  // the cached transforms must follow
    // Only the ancestor moved and inner was not touched, so a world transform kept from the
    // conversions above would still answer 50 here.
    EXPECT_FLOAT_EQ(inner->convertToWorldSpace({0, 0}).x, 0);
}

TEST_F(NodeTest, OpacityDoesNotCascadeAndHiddenOrOffscreenNodesCostNoQuads)
{
    for (const char* n : {"p.png", "c.png", "far.png", "hidden.png", "kid.png", "squashed.png"}) decoder.sizes[n] = {10, 10};
    Layer* layer = runLayer();
    Sprite* p = Sprite::create("p.png");
    p->setPosition(100, 100);
    p->setOpacity(100);
    p->addChild(Sprite::create("c.png"));
    layer->addChild(p);
    Sprite* far = Sprite::create("far.png");
    far->setPosition(10000, 10000);  // a parked thumbnail
    layer->addChild(far);
    Sprite* hidden = Sprite::create("hidden.png");
    // Hiding a node takes its children along: kid.png is visible in its own right and must still
    // be absent from the drawing.
    hidden->setVisible(false);
    hidden->addChild(Sprite::create("kid.png"));
    layer->addChild(hidden);
    Sprite* squashed = Sprite::create("squashed.png");
    squashed->setPosition(50, 50);
    // Scale 0 leaves a sprite without area at a place that is on screen, so position alone cannot
    // be what drops it.
    squashed->setScale(0);
    layer->addChild(squashed);
    Layer* offscreen = Layer::create();
    // The child's own position (100, 100) would be on screen; it is the sum with the layer, x =
    // 868, that puts it outside.
    offscreen->setPosition(768, 0);  // a waiting layer one width to the right
    Sprite* waiting = Sprite::create("far.png");
    waiting->setPosition(100, 100);
    offscreen->addChild(waiting);
    layer->addChild(offscreen);

    RecordingRenderer r;
    director()->drawScene(r);
    // Stops the test on a mismatch, because the next lines index the two quads.
    ASSERT_EQ(r.textures(), (std::vector<std::string>{"p.png", "c.png"}));
    EXPECT_EQ(r.quads[0].v[0].a, 100);
    EXPECT_EQ(r.quads[1].v[0].a, 255);
}

TEST_F(NodeTest, AddChildRetainsAndRefusesASecondParent)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    // Both parents must outlive the drain below, which gives up the references from create().
    a->retain();
    b->retain();
    a->addChild(child, 3, 77);
    // One reference from create(), still owed to the pool, and one held by a.
    EXPECT_EQ(child->referenceCount(), 2u);
    // The refused call must leave the child with a and take no reference: the count of 1 after the
    // drain would otherwise be 2.
    b->addChild(child);
    EXPECT_EQ(child->parent(), a);
    EXPECT_TRUE(b->children().empty());
    EXPECT_EQ(a->childByTag(77), child);
    EXPECT_EQ(child->localZOrder(), 3);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    // This gives up the last reference, so child must not be used from here on.
    a->removeChild(child);
    EXPECT_TRUE(a->children().empty());
    a->release();
    b->release();
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree)
{
    Layer* layer = runLayer();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    mid->addChild(leaf);
    // Being added to a parent is not enough; leaf starts running when mid joins a layer that is
    // itself running.
    EXPECT_FALSE(leaf->isRunning());
    layer->addChild(mid);
    EXPECT_TRUE(leaf->isRunning());
    // Keeps mid, and leaf through it, alive for the check after the removal.
    mid->retain();
    mid->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    mid->release();
}

// A node whose exit removes it from its parent (as game code may in a callback): the
// outer removal must neither erase a missing entry nor release the node twice.
TEST_F(NodeTest, RemovalDuringTheChildsOwnExitHappensOnce)
{
    struct LeavesOnExit : Node {
        void onExit() override
        {
            // The base exit runs first, then the node looks up its parent, which may be null by
            // then, depending on when the removal clears it.
            Node::onExit();
            if (parent()) parent()->removeChild(this, true);
        }
    };
    Layer* layer = runLayer();
    // Made with new, so its first reference belongs to the test and not to the pool, and init()
    // has to be called by hand.
    auto* child = new LeavesOnExit();
    child->init();
    layer->addChild(child);
    child->release();  // the layer holds the only reference
    Node* sibling = Node::create();
    // Stands behind child in the list, so a second erase at the same place would take the sibling
    // and show up in the count.
    layer->addChild(sibling);
    layer->removeChild(child, true);
    ASSERT_EQ(layer->children().size(), 1u);
    EXPECT_EQ(layer->children().front(), sibling);
}

// What a node was given before it was added stays unless the call says otherwise; a
// node is never its own child.
TEST_F(NodeTest, AddChildKeepsAnEarlierZAndTagAndRefusesTheNodeItself)
{
    Node* parent = Node::create();
    parent->retain();
    Node* zOnly = Node::create();
    zOnly->setLocalZOrder(4);
    zOnly->setTag(11);
    Node* zGiven = Node::create();
    zGiven->setTag(12);
    Node* front = Node::create();
    parent->addChild(zOnly);
    parent->addChild(zGiven, -2);
    parent->addChild(front, 3);
    EXPECT_EQ(zOnly->localZOrder(), 4);
    EXPECT_EQ(zOnly->tag(), 11);
    EXPECT_EQ(zGiven->localZOrder(), -2);
    EXPECT_EQ(zGiven->tag(), 12);
    EXPECT_EQ(parent->childByTag(12), zGiven);
    EXPECT_EQ(parent->childByTag(99), nullptr);
    // Sorted by z as -2, 3, 4, though zOnly was added first.
    EXPECT_EQ(parent->children(), (std::vector<Node*>{zGiven, front, zOnly}));

    parent->addChild(parent);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(parent->children().size(), 3u);
    parent->release();
}

// Removing all children (or a parent) takes the whole subtree out of the scene: no
// longer running, its actions and listeners gone.
TEST_F(NodeTest, RemovingAllChildrenOrTheirParentStopsTheWholeSubtree)
{
    for (int viaParent = 0; viaParent < 2; ++viaParent) {
        Layer* layer = runLayer();
        Node* mid = Node::create();
        Node* leaf = Node::create();
        // The test goes on using leaf after it has lost its parent, so it needs a reference of its
        // own.
        leaf->retain();
        mid->addChild(leaf);
        layer->addChild(mid);
        // A surviving action would move leaf away from (0, 0) during the two frames below.
        leaf->runAction(MoveTo::create(1.0f, {100, 0}));
        int touches = 0;
        auto* l = EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true to claim it.
        l->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, leaf);
        if (viaParent)
            mid->removeFromParent();
        else
            mid->removeAllChildren();
        EXPECT_FALSE(leaf->isRunning()) << viaParent;
        EXPECT_EQ(leaf->numberOfRunningActions(), 0u) << viaParent;
        // With viaParent set, leaf is still a child of mid, and the layer would be refused as a
        // second parent. In the other pass it has no parent left and the call changes nothing.
        leaf->removeFromParent();
        layer->addChild(leaf);  // put back: nothing of the old life comes with it
        frames(2);
        director()->handleTouch(TouchPhase::Began, 0, {10, 10});
        EXPECT_EQ(leaf->position(), Vec2(0, 0)) << viaParent;
        EXPECT_EQ(touches, 0) << viaParent;
        leaf->release();
        // Clears the director and sets the fixture up afresh, so the second pass does not inherit
        // the first one's layer.
        director()->purge();
        SetUp();
    }
}

// A picture swapped in keeps the sprite's size: a bigger one shows its top-left region,
// a smaller one is stretched over the whole sprite, never repeated.
TEST_F(NodeTest, SwappedPictureIsCutOrStretchedToTheSpritesSize)
{
    decoder.sizes = {{"base.png", {40, 40}}, {"small.png", {20, 10}}, {"big.png", {80, 160}}, {"wide.png", {80, 20}}};
    const struct {
        const char* file;
        float u, v;  // texture coordinates of the far corner
    } cases[] = {{"base.png", 1, 1}, {"small.png", 1, 1}, {"big.png", 0.5f, 0.25f}, {"wide.png", 0.5f, 1}};
    Layer* layer = runLayer();
    Sprite* s = Sprite::create("base.png");
    s->setPosition(100, 100);
    layer->addChild(s);
    // Each axis is decided alone: the far coordinate is sprite size over picture size, at most 1.
    // big.png gives 40/80 = 0.5 and 40/160 = 0.25; wide.png is cut across at 0.5 but stretched
    // down from 20 to 40, so v stays 1.
    for (const auto& c : cases) {
        s->setTexture(c.file);
        RecordingRenderer r;
        director()->drawScene(r);
        ASSERT_EQ(r.quads.size(), 1u) << c.file;
        EXPECT_EQ(s->contentSize(), Size(40, 40)) << c.file;
        EXPECT_FLOAT_EQ(r.quads[0].v[2].u, c.u) << c.file;
        // Vertex 0 is on the lower left and vertex 2 on the upper right. The picture's top row is
        // v = 0, so a cut removes rows at the bottom.
        EXPECT_FLOAT_EQ(r.quads[0].v[0].v, c.v) << c.file;
        EXPECT_FLOAT_EQ(r.quads[0].v[2].v, 0) << c.file;
        EXPECT_FLOAT_EQ(r.quads[0].v[2].x - r.quads[0].v[0].x, 40) << c.file;
    }
}

// Through three levels of move, scale and turn, points map to the world and back; a
// menu made with a gap in its list takes the items there are, without a warning.
TEST_F(NodeTest, WorldPointsThroughNestedTransformsAndMenusWithGaps)
{
    Node* top = Node::create();
    top->retain();
    top->setAnchorPoint({0, 0});
    top->setPosition(100, 100);
    top->setScale(2);
    Node* mid = Node::create();
    mid->setAnchorPoint({0, 0});
    mid->setPosition(10, 0);
    mid->setRotation(90);  // clockwise: +x turns to -y
    top->addChild(mid);
    Node* leaf = Node::create();
    leaf->setAnchorPoint({0, 0});
    leaf->setPosition(0, 5);
    leaf->setScale(3, 1);
    mid->addChild(leaf);
    const struct {
        const Node* node;
        Vec2 local, world;
    } cases[] = {
        {top, {1, 0}, {102, 100}},  {mid, {1, 0}, {120, 98}}, {mid, {0, 1}, {122, 100}},
        {leaf, {1, 0}, {130, 94}},  {leaf, {0, 0}, {130, 100}},
    };
    // For leaf (1, 0): scale and move give (3, 5) in mid, the turn maps that to (10 + 5, -3) =
    // (15, -3) in top, and doubling plus 100 gives (130, 94).
    for (const auto& c : cases) {
        const Vec2 w = c.node->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.local.x << "," << c.local.y;
        const Vec2 back = c.node->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
    top->release();

    decoder.sizes["btn.png"] = {10, 10};
    auto* a = MenuItemImage::create("btn.png", "", nullptr);
    auto* b = MenuItemImage::create("btn.png", "", nullptr);
    // Drops earlier output, so that the check below sees only what making the menu logs.
    lines.clear();
    Menu* menu = Menu::createWithItems({a, nullptr, b});
    EXPECT_EQ(menu->children(), (std::vector<Node*>{a, b}));
    EXPECT_EQ(lines, std::vector<std::string>{});
    AutoreleasePool::instance().add(nullptr);  // nothing to release
}
