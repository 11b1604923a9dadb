#include "engine/core/context.h"

#include "support.h"

using namespace engine;
using ContextTest = enginetest::EngineTest;

namespace {
struct IdleApplication : Application {
    bool onLaunch() override { return true; }
};
}  // namespace

// A run leaves state in every service; purge must leave none of it behind, but what the
// shell installed stays until the shell removes it.
TEST_F(ContextTest, PurgeStartsTheRunAfreshAndKeepsWhatTheShellInstalled)
{
    RecordingAudioPlayer player;
    host::TableBackend table;
    AudioPlayer::setInstance(&player);
    host::setBackend(&table);
    decoder.sizes["a.png"] = {4, 4};

    Layer* layer = runLayer();
    Sprite* sprite = Sprite::create("a.png");
    layer->addChild(sprite);
    sprite->runAction(RepeatForever::create(RotateTo::create(1, 90)));
    auto* listener = EventListenerKeyboard::create();
    layer->eventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    director()->setAnimationInterval(0.5);
    frames(3);
    ASSERT_NE(TextureCache::instance().find("a.png"), nullptr);

    director()->purge();
    const RunState& run = context().run;
    EXPECT_EQ(director()->runningScene(), nullptr);
    EXPECT_EQ(director()->openGLView(), nullptr);
    EXPECT_EQ(director()->frameCount(), 0u);
    EXPECT_EQ(Trace::frame(), 0u);
    EXPECT_EQ(director()->animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(run.arrival, 0u);
    EXPECT_TRUE(run.particles.empty());
    EXPECT_EQ(TextureCache::instance().find("a.png"), nullptr);
    EXPECT_EQ(context().pool.size(), 0u);

    EXPECT_EQ(&AudioPlayer::instance(), &player);
    EXPECT_EQ(host::backend(), &table);
    EXPECT_EQ(TextureCache::instance().decoder(), &decoder);
    EXPECT_TRUE(Trace::enabled());

    AudioPlayer::setInstance(nullptr);
    host::setBackend(nullptr);
    director()->setOpenGLView(new GLView("test", {768, 1024}, {}));
    director()->openGLView()->release();
}

// The shell's teardown is one assignment: afterwards nothing it installed is reachable.
TEST_F(ContextTest, ResettingTheContextRemovesEverythingInstalled)
{
    RecordingAudioPlayer player;
    host::TableBackend table;
    IdleApplication app;
    AudioPlayer::setInstance(&player);
    host::setBackend(&table);
    TextureCache::instance().setAssetRoot("elsewhere");
    GLView::setFactory([](const std::string& name) { return new GLView(name, {100, 200}, {}); });
    GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
    director()->purge();

    context() = {};
    EXPECT_NE(&AudioPlayer::instance(), &player);
    EXPECT_EQ(AudioPlayer::instance().playEffect("x.wav", false, 1, 0, 1), 0u);  // the silent player
    EXPECT_EQ(host::backend(), nullptr);
    EXPECT_FALSE(Trace::enabled());
    EXPECT_EQ(TextureCache::instance().decoder(), nullptr);
    EXPECT_EQ(TextureCache::instance().assetRoot(), "assets");
    EXPECT_EQ(Application::instance(), nullptr);
    EXPECT_EQ(GLView::glContextAttrs().depthBits, 24);
    GLView* view = GLView::create("default");
    EXPECT_EQ(view->visibleSize().width, 768);

    // What the fixture's teardown expects to find again.
    Trace::setCallback([this](const std::string& line) { lines.push_back(line); });
    TextureCache::instance().setDecoder(&decoder);
}
