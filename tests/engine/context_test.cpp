#include "engine/core/engine.h"

#include <algorithm>

#include "support.h"

using namespace engine;
using ContextTest = enginetest::EngineTest;

namespace {
struct IdleApplication : Application {
    bool onLaunch() override { return true; }
};
}  // namespace

// A run that leaves state everywhere (a texture, an action still waiting, a listener, a
// slower interval, a sound) is followed by the same run: after purge it must trace
// exactly what the first did, frame numbers included, and sound still reaches the
// player the shell installed.
TEST_F(ContextTest, PurgedRunTracesTheSameAsAFreshOne)
{
    RecordingAudioPlayer player;
    AudioPlayer::setInstance(&player);
    decoder.sizes["a.png"] = {4, 4};

    auto play = [&] {
        Layer* layer = runLayer();
        Sprite* sprite = Sprite::create("a.png");
        layer->addChild(sprite);
        sprite->runAction(Sequence::create({MoveTo::create(0.1f, {1, 1}), CallFunc::create([] {
                                                AudioPlayer::instance().playEffect("soon.wav", false, 1, 0, 1);
                                            })}));
        // Due long after the run ends: a purge that kept it would play it in the next run.
        sprite->runAction(Sequence::create({MoveTo::create(4, {2, 2}), CallFunc::create([] { log("late"); })}));
        layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), layer);
        director()->setAnimationInterval(0.5);
        frames(12);
        Sprite* again = Sprite::create("a.png");  // from the cache within a run
        layer->addChild(again);
        frames(2);
    };
    play();
    const std::vector<std::string> first = lines;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(decoder.decodes, 1);

    director()->purge();
    director()->setOpenGLView(new GLView("test", {768, 1024}, {}));
    director()->openGLView()->release();
    lines.clear();
    play();
    EXPECT_EQ(lines, first);
    EXPECT_EQ(decoder.decodes, 2) << "the texture cache was not emptied";
    EXPECT_EQ(channel("log"), std::vector<std::string>{}) << "an action of the first run outlived it";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.front()), 1);

    AudioPlayer::setInstance(nullptr);
}

// A session's teardown is its engine's destruction: the next engine reaches nothing
// the last one had installed.
TEST_F(ContextTest, ANewEngineReachesNothingTheLastOneInstalled)
{
    RecordingAudioPlayer player;
    host::TableBackend table;
    {
        Engine last;
        IdleApplication app;
        AudioPlayer::setInstance(&player);
        host::setBackend(&table);
        Trace::setCallback([](const std::string&) {});
        TextureCache::instance().setDecoder(&decoder);
        TextureCache::instance().setAssetRoot("elsewhere");
        GLView::setFactory([](const std::string& name) { return new GLView(name, {100, 200}, {}); });
        GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
        setLogToStderr(false);
        director()->runWithScene(Scene::create());
        director()->mainLoop(1.0f / 60);
    }
    Engine next;
    EXPECT_NE(&AudioPlayer::instance(), &player);
    EXPECT_EQ(AudioPlayer::instance().playEffect("x.wav", false, 1, 0, 1), 0u);  // the silent player
    EXPECT_EQ(host::backend(), nullptr);
    EXPECT_FALSE(Trace::enabled());
    EXPECT_EQ(TextureCache::instance().decoder(), nullptr);
    EXPECT_EQ(TextureCache::instance().assetRoot(), "assets");
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_EQ(GLView::glContextAttrs().depthBits, 24);
    EXPECT_EQ(next.services.logOutput, stderr);
    EXPECT_EQ(director()->runningScene(), nullptr);
    EXPECT_EQ(director()->frameCount(), 0u);
    GLView* view = GLView::create("default");
    EXPECT_EQ(view->visibleSize().width, 768);
    next.pool.drain();
}
