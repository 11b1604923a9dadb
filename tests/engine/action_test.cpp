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
