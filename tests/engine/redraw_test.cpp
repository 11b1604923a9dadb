// A still screen is not drawn again: each kind of change draws the next frame once,
// and nothing draws while nothing changes. Quads that cannot show are never sent.
#include <functional>
#include <map>

#include "engine/scene/particle_file.h"
#include "support.h"

using namespace engine;

namespace {

// An emitter made from a description in memory.
class TestEmitter : public ParticleSystem {
public:
    static TestEmitter* make(const Config& config)
    {
        // init() runs before the config is applied, and the autorelease pool takes over the
        // creation reference, so a caller that wants to keep the emitter adds it to a layer.
        auto* p = new TestEmitter();
        p->init();
        p->initWithConfig(config);
        return autoreleased(p);
    }
};

// Counts completed frames in endFrame. Quads come from the base class, which clears them in
// beginFrame, so they show the last frame drawn even after many skipped ones.
class CountingRenderer : public enginetest::RecordingRenderer {
public:
    int frames = 0;
    void endFrame() override { ++frames; }
};

class RedrawTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Sizes go in before the first create, because a name the decoder does not know yields a
        // placeholder.
        decoder.sizes = {{"a.png", {40, 40}}, {"b.png", {40, 40}}, {"dot.png", {4, 4}}};
        director()->setRenderer(&renderer);
        layer = runLayer();
        sprite = Sprite::create("a.png");
        sprite->setPosition(100, 100);
        layer->addChild(sprite);
        item = MenuItemImage::create("a.png", "b.png", [](Ref*) {});
        item->setPosition(400, 400);
        Menu* menu = Menu::create({item});
        menu->setPosition(0, 0);
        layer->addChild(menu);
        frames(3);  // built and drawn: still from here on
    }
    void TearDown() override
    {
        // The cache may still point at a source local to the finished test, so both pointers are
        // cleared before the base class purges the director.
        director()->setRenderer(nullptr);
        TextureCache::instance().setPictureSource(nullptr);
        EngineTest::TearDown();
    }

    // Frames drawn in `n` frames.
    int drawnIn(int n)
    {
        const int before = renderer.frames;
        frames(n);
        return renderer.frames - before;
    }

    CountingRenderer renderer;
    // Plain pointers into the running scene, which owns the nodes; no test uses them after
    // replaceScene.
    Layer* layer = nullptr;
    Sprite* sprite = nullptr;
    MenuItemImage* item = nullptr;
};

}  // namespace

using RedrawTestF = RedrawTest;

TEST_F(RedrawTestF, AStillScreenIsNotDrawnAgainButEveryChangeDrawsOnce)
{
    EXPECT_EQ(drawnIn(120), 0);
    // One draw out of the 123 frames run so far, 3 in SetUp and 120 just above.
    EXPECT_EQ(director()->framesDrawn(), 1u);
    EXPECT_FALSE(director()->drewLastFrame());

    // The decoder has no late.png yet, so the size announced here makes the sprite's texture
    // pending rather than a placeholder.
    enginetest::PendingSource source;
    source.sizes["late.png"] = {40, 40};
    TextureCache::instance().setPictureSource(&source);
    layer->addChild(Sprite::create("late.png"));
    Sprite* dot = nullptr;

    // The cases run in order and build on each other: the dot added by one is removed by a later
    // one, and the press comes before its release.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"position", [&] { sprite->setPosition(110, 100); }},
        {"scale", [&] { sprite->setScale(2); }},
        {"rotation", [&] { sprite->setRotation(10); }},
        {"anchor", [&] { sprite->setAnchorPoint({0, 0}); }},
        {"opacity", [&] { sprite->setOpacity(100); }},
        {"visibility", [&] { sprite->setVisible(false); }},
        {"z-order", [&] { sprite->setLocalZOrder(5); }},
        {"texture", [&] { sprite->setTexture("b.png"); }},
        {"a child added", [&] {
             dot = Sprite::create("dot.png");
             layer->addChild(dot);
         }},
        {"a child removed", [&] { layer->removeChild(dot); }},
        {"a menu item pressed", [&] { director()->handleTouch(TouchPhase::Began, 0, {400, 1024 - 400}); }},
        {"the press let go elsewhere", [&] { director()->handleTouch(TouchPhase::Ended, 0, {10, 10}); }},
        {"the window exposed", [&] { director()->requestRedraw(); }},
        {"back from the background", [&] {
             director()->stopAnimation();
             frames(5);
             director()->startAnimation();
         }},
        {"a late picture arrived", [&] {
             // The size is registered first because pictureArrived decodes at once, and a failed
             // decode would leave a placeholder.
             decoder.sizes["late.png"] = {40, 40};
             TextureCache::instance().pictureArrived("late.png");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Absorbs redraws still owed, such as the one for the late sprite added before the loop.
        // The ten still frames then tie the next draw to this change alone.
        frames(1);
        ASSERT_EQ(drawnIn(10), 0);
        c.change();
        frames(1);
        EXPECT_TRUE(director()->drewLastFrame());
        EXPECT_EQ(drawnIn(30), 0);
    }
    // A touch that changes nothing that shows draws nothing.
    director()->handleTouch(TouchPhase::Began, 0, {10, 10});
    director()->handleTouch(TouchPhase::Ended, 0, {10, 10});
    EXPECT_EQ(drawnIn(5), 0);
}

TEST_F(RedrawTestF, ActionsEmittersAndTransitionsDrawEveryFrameWhileTheyRun)
{
    sprite->runAction(MoveTo::create(0.5f, {300, 100}));
    // 0.5 s is 30 steps of 1/60 s. Only a lower bound is checked, since rounding may cost an extra
    // step.
    EXPECT_GE(drawnIn(40), 30);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(drawnIn(30), 0);

    ParticleSystem::Config config;
    config.maxParticles = 10;
    config.life = 0.2f;
    config.duration = 0.1f;
    config.texture = "dot.png";
    auto* burst = TestEmitter::make(config);
    layer->addChild(burst);
    // 12 frames are 0.2 s, while 0.1 s of emission plus 0.2 s of life lasts about 0.3 s, or 18
    // frames.
    EXPECT_EQ(drawnIn(12), 12);
    frames(60);
    EXPECT_EQ(drawnIn(30), 0);  // all gone: still again

    Scene* next = Scene::create();
    next->addChild(Sprite::create("b.png"));
    director()->replaceScene(TransitionFade::create(0.5f, next));
    EXPECT_EQ(drawnIn(30), 30);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(drawnIn(30), 0);
}

TEST_F(RedrawTestF, NothingInvisibleIsSent)
{
    sprite->setOpacity(0);
    item->setOpacity(0);
    frames(1);
    EXPECT_TRUE(director()->drewLastFrame());
    EXPECT_TRUE(renderer.quads.empty());
    // The lowest opacity above zero must still be sent; the item stays at 0, so only the sprite's
    // a.png appears.
    sprite->setOpacity(1);
    frames(1);
    EXPECT_EQ(renderer.textures(), std::vector<std::string>{"a.png"});

    // Particles faded out to nothing are left out too.
    ParticleSystem::Config config;
    config.maxParticles = 10;
    config.life = 1.0f;
    config.duration = -1;
    // Alpha is 0 at both ends, so no point of a particle's life is visible.
    config.startColor = Color4F(1, 1, 1, 0);
    config.endColor = Color4F(1, 1, 1, 0);
    config.startSize = 4;
    config.texture = "dot.png";
    auto* clear = TestEmitter::make(config);
    layer->addChild(clear);
    frames(10);
    // Without live particles the next check would pass for an emitter that had emitted nothing.
    EXPECT_GT(clear->particleCount(), 0u);
    EXPECT_EQ(renderer.textures(), std::vector<std::string>{"a.png"});
}
