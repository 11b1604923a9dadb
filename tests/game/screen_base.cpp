// The screen base: create() hands out a zero-filled, built screen or nothing at all,
// and the visible area and scale come from the view.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "engine/core/engine.h"
#include "engine/engine.h"
#include "screens/screen.h"

namespace {

// A screen with fields no initialiser and no build step touches: only the zero fill
// sets them.
class Probe : public Screen<Probe> {
public:
    bool init() override { return Screen::init() && buildSucceeds; }
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ClickedExit(engine::Ref*) override {}

    static bool buildSucceeds;
    int untouched;
    float untouchedFloats[16];
    engine::Sprite* untouchedPointer;
};
bool Probe::buildSucceeds = true;

class ScreenBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView::setFactory([](const std::string& name) { return new engine::GLView(name, {1080, 1920}, {4, 8}); });
        engine::Director::instance()->setOpenGLView(engine::GLView::create("probe"));
        Probe::buildSucceeds = true;
    }
    void TearDown() override { engine::Director::instance()->purge(); }
};

TEST_F(ScreenBase, CreateZeroFillsWhatNothingElseSets)
{
    // Leave the allocator a block of the same size full of junk, so that a missing
    // fill shows (sanitizer builds fill new blocks with junk of their own).
    void* junk = ::operator new(sizeof(Probe));
    std::memset(junk, 0xA5, sizeof(Probe));
    ::operator delete(junk);

    Probe* probe = Probe::create();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->untouched, 0);
    for (float f : probe->untouchedFloats) EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(probe->untouchedPointer, nullptr);
    EXPECT_EQ(probe->exitBox, nullptr);
    EXPECT_EQ(probe->exitMenu, nullptr);

    EXPECT_EQ(probe->visibleWidth, 1080);
    EXPECT_EQ(probe->visibleHeight, 1920);
    EXPECT_EQ(probe->visibleOriginX, 4);
    EXPECT_EQ(probe->visibleOriginY, 8);
    EXPECT_EQ(probe->scaleX, 1080.0f / 768);
    EXPECT_EQ(probe->scaleY, 1920.0f / 1024);
    EXPECT_EQ(probe->design(384, 512).x, 540);
    EXPECT_EQ(probe->design(384, 512).y, 960);
}

TEST_F(ScreenBase, FailedBuildGivesNullAndAnEmptyScene)
{
    Probe::buildSucceeds = false;
    EXPECT_EQ(Probe::create(), nullptr);
    engine::Scene* scene = Probe::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->children().empty());

    Probe::buildSucceeds = true;
    scene = Probe::createScene();
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_NE(dynamic_cast<Probe*>(scene->children().front()), nullptr);
}

}  // namespace
