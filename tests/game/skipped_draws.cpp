// A frame that is not drawn must not have needed drawing: over a whole play-through,
// after every frame the director skips, the scene is drawn aside and must send exactly
// the quads of the last frame drawn. A missed change would leave a stale window. What
// the shells draw over the game counts as a change too.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/scene/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "platform/core/focus.h"
#include "platform/core/overlay.h"
#include "platform/desktop/runner.h"

namespace {

struct SentQuad {
    const engine::Texture* texture;
    engine::Vertex v[4];
    engine::BlendMode blend;
    bool operator==(const SentQuad& o) const
    {
        return texture == o.texture && blend == o.blend && std::memcmp(v, o.v, sizeof v) == 0;
    }
};

class QuadLog : public engine::Renderer {
public:
    std::vector<SentQuad> quads;
    void beginFrame(const engine::Size& size) override
    {
        quads.clear();
        setViewport({0, 0, size.width, size.height});
    }
    void drawQuad(engine::Texture* texture, const engine::Vertex (&q)[4], engine::BlendMode blend) override
    {
        quads.push_back({texture, {q[0], q[1], q[2], q[3]}, blend});
    }
    void endFrame() override {}
};

std::string playThrough()
{
    std::ifstream file(std::string(DRESSUP_ASSETS) + "/../tests/scenarios/decode_workers.script");
    std::stringstream script;
    // Without its outputs, and with a second's pause after every tap, where the
    // screens settle.
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("screenshot ", 0) == 0 || line.rfind("dump ", 0) == 0) continue;
        script << line << '\n';
        if (line.rfind("tap ", 0) == 0) script << "frames 60\n";
    }
    return script.str();
}

}  // namespace

TEST(SkippedDraws, EverySkippedFrameWouldHaveSentTheLastDrawnQuads)
{
    const std::string script = playThrough();
    ASSERT_FALSE(script.empty());
    QuadLog drawn, aside;
    std::uint64_t skipped = 0, differing = 0, firstDiffering = 0;
    shell::RunnerOptions options;
    options.headless = true;
    options.size = {1080, 1920};
    options.assets = DRESSUP_ASSETS;
    options.tracePath = ::testing::TempDir() + "skipped_draws.txt";
    options.frameRenderer = &drawn;
    options.afterFrame = [&] {
        auto* director = engine::Director::instance();
        if (director->drewLastFrame() || !director->isAnimating()) return;
        ++skipped;
        director->drawScene(aside);
        if (aside.quads != drawn.quads) {
            if (!differing) firstDiffering = director->frameCount();
            ++differing;
        }
    };
    std::istringstream in(script);
    std::ostringstream err;
    ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    std::remove(options.tracePath.c_str());
    // The title and the selection never stop moving; the dress-up screen settles.
    EXPECT_GT(skipped, 300u);
    EXPECT_EQ(differing, 0u) << "first at frame " << firstDiffering;
}

TEST(SkippedDraws, AStillDressUpScreenDrawsNothingUntilATap)
{
    struct Run {
        std::vector<std::uint64_t> drawnFrames;
    } run;
    engine::NullRenderer null;
    shell::RunnerOptions options;
    options.headless = true;
    options.start = "dressup";
    options.assets = DRESSUP_ASSETS;
    options.tracePath = ::testing::TempDir() + "still_dressup.txt";
    options.frameRenderer = &null;
    options.afterFrame = [&] {
        auto* director = engine::Director::instance();
        if (director->drewLastFrame()) run.drawnFrames.push_back(director->frameCount());
    };
    // Frame 1 builds nothing new (the screen was built at launch) and draws; 300 still
    // frames; a tap on the dresses' button (view points) opens the column.
    std::istringstream in("frames 301\ntap 230 894\nframes 60\n");
    std::ostringstream err;
    ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    std::remove(options.tracePath.c_str());
    ASSERT_FALSE(run.drawnFrames.empty());
    EXPECT_EQ(run.drawnFrames.front(), 1u);
    std::vector<std::uint64_t> beforeTap, afterTap;
    for (std::uint64_t f : run.drawnFrames) (f <= 301 ? beforeTap : afterTap).push_back(f);
    // Drawn frame after frame while the build settles, then not at all.
    EXPECT_EQ(beforeTap.back(), beforeTap.size());
    EXPECT_LT(beforeTap.back(), 61u);
    ASSERT_FALSE(afterTap.empty());
    EXPECT_LE(afterTap.front(), 303u);  // the tap's own frames
    EXPECT_LT(afterTap.back(), 340u);   // and still again once the column is open
}

TEST(SkippedDraws, TheShellsFlashAndRingDrawOverAStillScreen)
{
    struct Counting : engine::NullRenderer {
        int frames = 0;
        void endFrame() override { ++frames; }
    } counting;
    shell::FocusRing ring;
    ring.onChange = [] { engine::Director::instance()->requestRedraw(); };
    shell::OverlayRenderer overlay(counting, &ring);
    auto* director = engine::Director::instance();
    director->setOpenGLView(new engine::GLView("still", {768, 1024}, {}));
    director->openGLView()->release();
    director->setRenderer(&overlay);
    director->runWithScene(engine::Scene::create());
    auto drawnIn = [&](int n) {
        const int before = counting.frames;
        for (int i = 0; i < n; ++i) director->mainLoop(1.0f / 60);
        return counting.frames - before;
    };
    EXPECT_EQ(drawnIn(10), 1);
    overlay.flash(5);
    EXPECT_EQ(drawnIn(20), 5);  // the whole fade, then nothing
    EXPECT_EQ(drawnIn(10), 0);
    ring.onChange();
    EXPECT_EQ(drawnIn(10), 1);
    director->setRenderer(nullptr);
    director->purge();
}
