// The frame step the window and the browser share.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/core/shell_core.h"

// One frame is one step of the director's animation interval (the window waits that long
// before the next), whatever the game set it to.
TEST(ShellCore, AFrameStepsByTheAnimationInterval)
{
    auto* director = engine::Director::instance();
    director->setOpenGLView(new engine::GLView("test", {768, 1024}, {}));
    director->openGLView()->release();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    director->runWithScene(scene);
    node->runAction(engine::MoveTo::create(1.0f, {100, 0}));
    for (double interval : {0.25, 0.5, 1.0 / 60}) {
        director->setAnimationInterval(interval);
        EXPECT_EQ(shell::stepFrame(), interval);
    }
    // 0.25 + 0.5 of the second's move, give or take the first frame's start.
    EXPECT_GT(node->position().x, 40.0f);
    director->purge();
}
