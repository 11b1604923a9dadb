// The frame step the window and the browser share.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <ctime>

#include "../engine/support.h"
#include "engine/core/engine.h"
#include "engine/engine.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "platform/core/overlay.h"
#include "platform/core/photo.h"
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
    // No interval of its own (none set, or nonsense): a 60th of a second.
    for (double interval : {0.0, -1.0}) {
        director->setAnimationInterval(interval);
        EXPECT_EQ(shell::stepFrame(), 1.0 / 60) << interval;
    }
    // 0.25 + 0.5 of the second's move, give or take the first frame's start.
    EXPECT_GT(node->position().x, 40.0f);
    director->purge();
}

namespace {
using Overlay = enginetest::EngineTest;

// The alpha of the flash's white quad over a frame, -1 when there is none.
int flashAlpha(const enginetest::RecordingRenderer& r)
{
    int alpha = -1;
    for (const enginetest::Quad& q : r.quads)
        if (q.texture.empty() && q.v[2].x == 768 && q.v[2].y == 1024 && q.v[0].r == 255 && q.v[0].g == 255)
            alpha = q.v[0].a;
    return alpha;
}
}  // namespace

// The camera's flash: white over the whole frame, last, fading out frame by frame,
// each frame asking for the next over a still screen, then gone.
TEST_F(Overlay, AFlashFadesOutOverEverythingThenStops)
{
    struct Row {
        int frames;
        std::vector<int> alphas;
    } rows[] = {{4, {255, 191, 127, 63, -1, -1}}, {1, {255, -1}}, {0, {255, -1}}, {-3, {255, -1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frames);
        enginetest::RecordingRenderer inner;
        shell::OverlayRenderer overlay(inner, nullptr);
        overlay.flash(row.frames);
        EXPECT_TRUE(overlay.flashing());
        std::vector<int> alphas;
        for (std::size_t frame = 0; frame < row.alphas.size(); ++frame) {
            engine::Engine::current().run.redraw = false;
            overlay.beginFrame({768, 1024});
            engine::Vertex scene[4] = {{0, 0, 0, 1}, {10, 0, 1, 1}, {10, 10, 1, 0}, {0, 10, 0, 0}};
            overlay.drawQuad(nullptr, scene, engine::BlendMode::Alpha);
            overlay.endFrame();
            alphas.push_back(flashAlpha(inner));
            const bool more = frame + 1 < row.alphas.size() && row.alphas[frame + 1] >= 0;
            EXPECT_EQ(engine::Engine::current().run.redraw, more) << "frame " << frame;
            EXPECT_EQ(overlay.flashing(), more) << "frame " << frame;
            if (alphas.back() >= 0) {
                ASSERT_EQ(inner.quads.size(), 2u);
                EXPECT_EQ(flashAlpha(inner), inner.quads.back().v[0].a) << "the flash is drawn last";
                EXPECT_EQ(inner.quads.back().v[0].x, 0.0f);
                EXPECT_EQ(inner.quads.back().v[0].y, 0.0f);
            }
        }
        EXPECT_EQ(alphas, row.alphas);
    }
    enginetest::RecordingRenderer inner;
    shell::OverlayRenderer overlay(inner, nullptr);
    engine::Engine::current().run.redraw = false;
    overlay.flash(2);
    EXPECT_TRUE(engine::Engine::current().run.redraw) << "a flash starts on a still screen";
}

using BackgroundSwitchTest = enginetest::EngineTest;

// The game hears of each change once, however often the shell reports the same state.
TEST_F(BackgroundSwitchTest, EachChangeOnceAndNothingForTheSameState)
{
    shell::BackgroundSwitch state;
    for (bool background : {false, true, true, false, false, true}) state.set(background);
    EXPECT_EQ(channel("app"), (std::vector<std::string>{"background", "foreground", "background"}));
}

// Photos are named by the local time they were taken at, to the second.
TEST(PhotoName, IsTheLocalTimeToTheSecond)
{
    const char* tz = std::getenv("TZ");
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(shell::photoFileName(0), "outfit-19700101-000000.png");
    EXPECT_EQ(shell::photoFileName(951825845), "outfit-20000229-120405.png");
    EXPECT_EQ(shell::photoFileName(1767225599), "outfit-20251231-235959.png");
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(shell::photoFileName(1767225599), "outfit-20260101-005959.png") << "local time, not UTC";
    if (tz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

using WindowRenderer = enginetest::EngineTest;

// A window's renderer draws the game, keeps only the GPU copy of each picture, and
// tells the decoder the largest picture it takes.
TEST_F(WindowRenderer, DrawsTheGameKeepsOnlyTheGpuCopyAndSetsThePictureLimit)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL's own software renderer on a plain framebuffer: the GL drivers keep
    // allocations the leak checker sees.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        decoder.setMaxTextureSide(123);
        std::unique_ptr<engine::SdlRenderer> renderer = shell::attachWindowRenderer(window);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(director()->renderer(), renderer.get());
        EXPECT_EQ(decoder.maxTextureSide(), renderer->maxTextureSide());
        decoder.sizes["a.png"] = {4, 4};
        engine::Layer* layer = runLayer();
        engine::Sprite* sprite = engine::Sprite::create("a.png");
        sprite->setPosition(100, 100);
        layer->addChild(sprite);
        frames(1);
        EXPECT_EQ(renderer->textureCount(), 1u);
        EXPECT_FALSE(sprite->texture()->hasPixels()) << "a window keeps only the GPU copy";
        director()->purge();
        director()->setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (driver) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}
