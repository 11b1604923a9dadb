#include <algorithm>
#include <cmath>
#include "support.h"

using namespace engine;
using ActionTest = enginetest::EngineTest;

TEST_F(ActionTest, MoveToReachesItsTargetAfterExactlyItsFrames)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveTo::create(0.5f, {300, 0}));
    frames(1);
    EXPECT_FLOAT_EQ(n->position().x, 10);  // the first step counts
    frames(28);
    EXPECT_LT(n->position().x, 300);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->position(), Vec2(300, 0));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SecondMoveToAddsASecondAction)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveTo::create(1.0f, {600, 0}));
    n->runAction(MoveTo::create(0.5f, {0, 300}));
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    frames(30);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(n->position(), Vec2(600, 0));  // the older one, stepped first, is overwritten each frame
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndRunsInstantActionsWhenReached)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    std::vector<float> calledAt;
    // 0.25 s then a call then 0.25 s: with 0.1 s frames the call lands in frame 3 and
    // the second move has already had 0.05 s of it.
    n->runAction(Sequence::create({MoveTo::create(0.25f, {100, 0}),
                                   CallFunc::create([&] { calledAt.push_back(n->position().x); }),
                                   MoveTo::create(0.25f, {100, 100})}));
    frames(3, 0.1f);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_FLOAT_EQ(calledAt[0], 100);
    EXPECT_NEAR(n->position().y, 20, 1e-3);
    frames(2, 0.1f);
    EXPECT_EQ(n->position(), Vec2(100, 100));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutDrift)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    int loops = 0;
    n->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(0.3f, {30, 0}), CallFunc::create([&] { ++loops; n->setPosition(0, 0); })})));
    frames(10, 0.1f);  // 1.0 s: three loops of 0.3 s, and 0.1 s into the fourth
    EXPECT_EQ(loops, 3);
    EXPECT_NEAR(n->position().x, 10, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallFuncStartedInAHandlerRunsAtTheNextUpdate)
{
    Layer* layer = runLayer();
    int runs = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        layer->runAction(CallFunc::create([&] { ++runs; }));
        return true;
    };
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    director()->handleTouch(TouchPhase::Began, 0, {10, 10});
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 1);

    // Started during an update: stepped from the next one.
    layer->runAction(CallFunc::create([&] { layer->runAction(CallFunc::create([&] { runs += 10; })); }));
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 11);
}

TEST_F(ActionTest, JumpRotateAndTheirEnds)
{
    Layer* layer = runLayer();
    Node* j = Node::create();
    Node* r = Node::create();
    Node* back = Node::create();
    layer->addChild(j);
    layer->addChild(r);
    layer->addChild(back);
    r->setRotation(350);
    back->setRotation(10);
    j->runAction(JumpTo::create(1.0f, {100, 0}, 40, 2));
    r->runAction(RotateTo::create(1.0f, 10));  // short way: +20 degrees, not -340
    back->runAction(RotateTo::create(1.0f, 350));  // short way: -20 degrees, not +340
    frames(1, 0.25f);  // a quarter: top of the first hop
    EXPECT_NEAR(j->position().x, 25, 1e-3);
    EXPECT_NEAR(j->position().y, 40, 1e-3);
    EXPECT_NEAR(r->rotation(), 355, 1e-3);
    EXPECT_NEAR(back->rotation(), 5, 1e-3);
    frames(1, 0.25f);  // half: back on the ground between hops
    EXPECT_NEAR(j->position().y, 0, 1e-3);
    frames(2, 0.25f);
    EXPECT_EQ(j->position(), Vec2(100, 0));
    EXPECT_FLOAT_EQ(r->rotation(), 10);
    EXPECT_NEAR(std::fmod(back->rotation() + 360.0f, 360.0f), 350, 1e-3);
}

TEST_F(ActionTest, AnimateSwapsFramesAndKeepsContentSize)
{
    decoder.sizes = {{"base.png", {40, 40}}, {"f1.png", {40, 40}}, {"f2.png", {80, 80}}};
    Layer* layer = runLayer();
    Sprite* s = Sprite::create("base.png");
    layer->addChild(s);
    s->runAction(Animate::create(Animation::create({"f1.png", "f2.png"}, 0.1f)));
    // The frames are decoded when the animation is made, not when first shown.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0 texture load f2.png"), lines.end());
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.05f);
        shown.push_back(s->textureName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f2.png", "f2.png"}));
    EXPECT_EQ(s->contentSize(), Size(40, 40));

    Animation* restoring = Animation::create({"f1.png"}, 0.1f);
    restoring->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(restoring));
    frames(3, 0.05f);
    EXPECT_EQ(s->textureName(), "f2.png");
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunningAndStopWithCleanup)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    n->retain();  // outlives the frames' pool drains while detached
    n->runAction(MoveTo::create(0.1f, {100, 0}));
    frames(10);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    layer->addChild(n);
    frames(6);
    EXPECT_EQ(n->position(), Vec2(100, 0));

    n->runAction(MoveTo::create(1.0f, {0, 0}));
    n->removeFromParent();  // cleanup stops it
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->release();
}

TEST_F(ActionTest, ActionThatRemovesItsOwnNodeIsSafe)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(RepeatForever::create(MoveTo::create(0.1f, {1, 1})));
    n->runAction(Sequence::create({MoveTo::create(0.05f, {5, 5}), CallFunc::create([n] { n->removeFromParent(); })}));
    frames(5);
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(director()->actionManager()->numberOfRunningActionsInTarget(n), 0u);  // n is gone: no entry left
}

// However an action is stopped, what it runs inside stops too: a restoring animation
// puts the first picture back whether it is stopped alone, inside a sequence, with all
// of its node's actions, or with the node leaving for good.
TEST_F(ActionTest, EveryWayOfStoppingStopsTheInnerAnimation)
{
    decoder.sizes = {{"base.png", {40, 40}}, {"f1.png", {40, 40}}, {"f2.png", {40, 40}}};
    const struct {
        const char* how;
        bool inSequence;
        void (*stop)(Sprite* s, Action* a);
    } cases[] = {
        {"stopAction", false, [](Sprite* s, Action* a) { s->stopAction(a); }},
        {"stopAction on its sequence", true, [](Sprite* s, Action* a) { s->stopAction(a); }},
        {"stopAllActions", false, [](Sprite* s, Action*) { s->stopAllActions(); }},
        {"stopAllActions on its sequence", true, [](Sprite* s, Action*) { s->stopAllActions(); }},
        {"removeFromParent", false, [](Sprite* s, Action*) { s->removeFromParent(); }},
    };
    Layer* layer = runLayer();
    for (const auto& c : cases) {
        Sprite* s = Sprite::create("base.png");
        s->retain();
        layer->addChild(s);
        Animation* animation = Animation::create({"f1.png", "f2.png"}, 0.1f);
        animation->setRestoreOriginalFrame(true);
        Action* a = Animate::create(animation);
        if (c.inSequence) a = Sequence::create({static_cast<FiniteTimeAction*>(a), MoveTo::create(1.0f, {5, 5})});
        s->runAction(a);
        frames(1, 0.05f);
        ASSERT_EQ(s->textureName(), "f1.png") << c.how;
        c.stop(s, a);
        EXPECT_EQ(s->textureName(), "base.png") << c.how;
        EXPECT_EQ(s->numberOfRunningActions(), 0u) << c.how;
        s->removeFromParent();
        s->release();
    }
}

TEST_F(ActionTest, RotateToGoesTheShortWayAndAHalfTurnClockwise)
{
    const struct {
        float from, to;
        float half;  // rotation halfway, modulo 360
    } cases[] = {
        {350, 10, 0},   {10, 350, 0},    {0, 90, 45},     {90, 0, 45},   {0, 180, 90},
        {180, 0, 90},   {370, 20, 15},   {-350, 350, 0},  {0, 270, 315}, {270, 0, 315},
        {0, 190, 275},  {190, 0, 275},   {45, 45, 45},
    };
    Layer* layer = runLayer();
    for (const auto& c : cases) {
        Node* n = Node::create();
        layer->addChild(n);
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.0f, c.to));
        frames(1, 0.5f);
        EXPECT_NEAR(std::fmod(std::fmod(n->rotation(), 360.0f) + 360.0f, 360.0f), c.half, 1e-3)
            << c.from << " -> " << c.to;
        frames(1, 0.5f);
        EXPECT_FLOAT_EQ(n->rotation(), c.to) << c.from << " -> " << c.to;
        n->removeFromParent();
    }
}

TEST_F(ActionTest, JumpToHopsAtLeastOnce)
{
    const struct {
        int jumps;
        float height, t;
        Vec2 at;
    } cases[] = {
        {1, 40, 0.5f, {50, 40}},  {0, 40, 0.5f, {50, 40}},  {-3, 40, 0.5f, {50, 40}}, {1, 40, 0.25f, {25, 30}},
        {2, 40, 0.25f, {25, 40}}, {2, 40, 0.5f, {50, 0}},   {3, 30, 0.5f, {50, 30}},  {1, -20, 0.5f, {50, -20}},
    };
    Layer* layer = runLayer();
    for (const auto& c : cases) {
        Node* n = Node::create();
        layer->addChild(n);
        n->runAction(JumpTo::create(1.0f, {100, 0}, c.height, c.jumps));
        frames(1, c.t);
        EXPECT_NEAR(n->position().x, c.at.x, 1e-3) << c.jumps << " jumps at " << c.t;
        EXPECT_NEAR(n->position().y, c.at.y, 1e-3) << c.jumps << " jumps at " << c.t;
        frames(1, 1.0f);
        EXPECT_EQ(n->position(), Vec2(100, 0));
        n->removeFromParent();
    }
}

// What follows an interval in a sequence runs in the frame the interval ends, however
// the frames fall on its end.
TEST_F(ActionTest, SequenceRunsTheNextStepInTheFrameTheIntervalEnds)
{
    const struct {
        float dt;
        int framesToEnd;
    } cases[] = {{1.0f / 60, 30}, {0.25f, 2}, {0.1f, 5}, {0.5f, 1}, {0.3f, 2}, {1.0f / 30, 15}, {0.5f / 41, 41}, {0.5f / 47, 47}};
    Layer* layer = runLayer();
    for (const auto& c : cases) {
        Node* n = Node::create();
        layer->addChild(n);
        int calls = 0;
        n->runAction(Sequence::create({MoveTo::create(0.5f, {50, 0}), CallFunc::create([&] { ++calls; })}));
        frames(c.framesToEnd - 1, c.dt);
        EXPECT_EQ(calls, 0) << c.dt;
        frames(1, c.dt);
        EXPECT_EQ(calls, 1) << c.dt;
        EXPECT_EQ(n->position(), Vec2(50, 0));
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.dt;
        n->removeFromParent();
    }
}

// Stepped one delay at a time, each step lands on the next frame's start (float sums
// land a hair short of it).
TEST_F(ActionTest, AnimateShowsEachFrameWhenStepsMatchTheDelay)
{
    decoder.sizes = {{"base.png", {40, 40}}, {"f1.png", {40, 40}}, {"f2.png", {40, 40}}, {"f3.png", {40, 40}}};
    for (float delay : {0.1f, 1.0f / 60, 1.0f / 12, 0.3f}) {
        Layer* layer = runLayer();
        Sprite* s = Sprite::create("base.png");
        layer->addChild(s);
        s->runAction(Animate::create(Animation::create({"f1.png", "f2.png", "f3.png"}, delay)));
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            frames(1, delay);
            shown.push_back(s->textureName());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"f2.png", "f3.png", "f3.png"})) << delay;
        director()->purge();
        SetUp();
    }
}

// Taken out without cleanup (to be put back), a node's actions wait and then go on.
TEST_F(ActionTest, ANodeTakenOutWithoutCleanupKeepsItsActionsPaused)
{
    Layer* layer = runLayer();
    Node* n = Node::create();
    n->retain();
    layer->addChild(n);
    n->runAction(MoveTo::create(1.0f, {100, 0}));
    frames(1, 0.25f);
    layer->removeChild(n, false);
    frames(4, 0.25f);
    EXPECT_NEAR(n->position().x, 25, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    layer->addChild(n);
    frames(1, 0.25f);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    frames(2, 0.25f);
    EXPECT_EQ(n->position(), Vec2(100, 0));
    n->release();
}

// Frame deltas that sum to a hair under the duration still end a move in its last frame.
TEST_F(ActionTest, MoveToEndsInTheFrameItsTimeIsUp)
{
    const struct {
        float dt;
        int frames;
    } cases[] = {{1.0f / 60, 30}, {0.1f, 5}, {0.5f / 41, 41}, {0.5f / 47, 47}, {0.5f / 55, 55}};
    Layer* layer = runLayer();
    for (const auto& c : cases) {
        Node* n = Node::create();
        layer->addChild(n);
        n->runAction(MoveTo::create(0.5f, {300, 0}));
        frames(c.frames - 1, c.dt);
        EXPECT_LT(n->position().x, 300) << c.frames;
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << c.frames;
        frames(1, c.dt);
        EXPECT_EQ(n->position(), Vec2(300, 0)) << c.frames;
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.frames;
        n->removeFromParent();
    }
}

// A long frame (a hitch) runs every loop it covers; a finished node's entry goes, and a
// new action on it runs; a sequence stopped from inside runs nothing after the stop.
TEST_F(ActionTest, LongFramesLaterActionsAndStopsFromInside)
{
    Layer* layer = runLayer();
    Node* looping = Node::create();
    layer->addChild(looping);
    int loops = 0;
    looping->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(0.1f, {10, 0}), CallFunc::create([&] { ++loops; looping->setPosition(0, 0); })})));
    frames(1, 0.35f);  // three loops and half of the fourth
    EXPECT_EQ(loops, 3);
    EXPECT_NEAR(looping->position().x, 5, 1e-3);

    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveTo::create(0.1f, {10, 0}));
    frames(2, 0.1f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->runAction(MoveTo::create(0.1f, {20, 0}));
    frames(1, 0.1f);
    EXPECT_EQ(n->position(), Vec2(20, 0));

    Node* stopped = Node::create();
    layer->addChild(stopped);
    int after = 0;
    stopped->runAction(Sequence::create({CallFunc::create([stopped] { stopped->stopAllActions(); }),
                                         CallFunc::create([&] { ++after; }), MoveTo::create(0.1f, {50, 0})}));
    frames(3, 0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(stopped->position(), Vec2(0, 0));
}
