// The focus ring's targets and moves on a small scene of its own: what a player can
// tap is a target, what is hidden, dimmed, disabled, parked or covered is not; the
// arrows go to the nearest target that way; select lands at the target's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <cstdio>
#include <sstream>

#include "../engine/support.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "platform/core/focus.h"
#include "platform/desktop/runner.h"

namespace {

using engine::NavKey;

// Builds small scenes from pictures of known size and reads the focus targets back as picture
// names, so a test can state its expected targets as a plain set.
class Focus : public enginetest::EngineTest {
public:
    // Public because the table's lambdas reach it through a Focus&, which a protected member would
    // not allow from a derived test class. Callers that want a mere cover picture unmark the
    // returned sprite.
    engine::Sprite* target(engine::Node* parent, const char* picture, float x, float y)
    {
        auto* s = engine::Sprite::create(picture);
        s->setPosition(x, y);
        s->setTapTarget(true);
        parent->addChild(s);
        return s;
    }

protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "big.png", "item.png"})
            decoder.sizes[name] = {80, 80};
        // Replaces the 80 by 80 the loop has just given it. Centred at 200, 200 the big picture
        // spans 0 to 400 both ways, and an 80 by 80 target there spans 160 to 240, well inside it.
        decoder.sizes["big.png"] = {400, 400};
    }

    // Puts the target on an opaque panel of its own, at z within the panel.
    static void moveOntoPanel(engine::Layer* layer, engine::Sprite* target, int z)
    {
        auto* panel = engine::Sprite::create("big.png");
        panel->setPosition(200, 200);
        layer->addChild(panel);
        // Removing the target drops its parent's reference, so this one keeps it alive until the
        // panel has taken it; the release() at the end gives it back.
        target->retain();
        target->removeFromParent();
        panel->addChild(target, z);
        target->release();
    }

    // Targets are told apart by picture name alone, and a set hides order and duplicates, so each
    // target in a scene needs a picture of its own.
    static std::set<std::string> names()
    {
        std::set<std::string> out;
        for (const shell::FocusTarget& t : shell::focusTargets()) out.insert(t.node->textureName());
        return out;
    }
};

TEST_F(Focus, TargetsAreWhatAFingerCouldTapAndSee)
{
    using Set = std::set<std::string>;
    // Each row changes one thing about the same scene, a.png at 200, 200, and gives the names
    // left. Near the limits: opacity 100 drops the target and 101 keeps it; at x 20 its box runs
    // from -20 to 60, half off, and it stays; a cover centred at x 420 starts at 220, so it hides
    // only the last 20 of the 160 to 240 box.
    const struct {
        const char* what;
        std::function<void(Focus&, engine::Layer*, engine::Sprite*)> change;  // on the target "a.png"
        Set expected;
    } rows[] = {
        {"a marked picture", [](Focus&, engine::Layer*, engine::Sprite*) {}, Set{"a.png"}},
        {"not marked", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setTapTarget(false); }, Set{}},
        {"opacity 0", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setOpacity(0); }, Set{}},
        {"dimmed to 100", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setOpacity(100); }, Set{}},
        {"just above dimmed", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setOpacity(101); }, Set{"a.png"}},
        {"parent invisible", [](Focus&, engine::Layer* l, engine::Sprite*) { l->setVisible(false); }, Set{}},
        {"parent at scale 0", [](Focus&, engine::Layer* l, engine::Sprite*) { l->setScale(0); }, Set{}},
        {"parked", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setPosition(10000, 10000); }, Set{}},
        {"layer sent aside", [](Focus&, engine::Layer* l, engine::Sprite*) { l->setPosition(1080, 0); }, Set{}},
        {"half off the screen", [](Focus&, engine::Layer*, engine::Sprite* a) { a->setPosition(20, 500); }, Set{"a.png"}},
        {"covered by an opaque picture",
         [](Focus& f, engine::Layer* l, engine::Sprite*) { f.target(l, "big.png", 200, 200)->setTapTarget(false); }, Set{}},
        {"covered by a translucent picture",
         [](Focus& f, engine::Layer* l, engine::Sprite*) {
             auto* cover = f.target(l, "big.png", 200, 200);
             // Unmarked so that the cover is not listed as a target itself. At 254, one step below
             // opaque, it no longer hides what is under it.
             cover->setTapTarget(false);
             cover->setOpacity(254);
         },
         Set{"a.png"}},
        {"partly covered",
         [](Focus& f, engine::Layer* l, engine::Sprite*) { f.target(l, "big.png", 420, 200)->setTapTarget(false); },
         Set{"a.png"}},
        {"covered by an opaque picture of exactly its box",
         [](Focus& f, engine::Layer* l, engine::Sprite*) { f.target(l, "b.png", 200, 200)->setTapTarget(false); }, Set{}},
        {"on its own opaque panel (z 0: drawn after the panel)",
         [](Focus&, engine::Layer* l, engine::Sprite* a) { moveOntoPanel(l, a, 0); }, Set{"a.png"}},
        {"behind its own opaque panel (z -1)",
         [](Focus&, engine::Layer* l, engine::Sprite* a) { moveOntoPanel(l, a, -1); }, Set{}},
        {"behind, not over",
         [](Focus&, engine::Layer* l, engine::Sprite*) {
             auto* under = engine::Sprite::create("big.png");
             under->setPosition(200, 200);
             // The same picture in the same place as the opaque cover above, but at z -1 it is
             // drawn before the target, so only the drawing order differs.
             l->addChild(under, -1);
         },
         Set{"a.png"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Layer* layer = runLayer();
        // The rows hide, scale and move this inner layer, so what changes is the target's parent
        // and not the layer that runLayer() returned.
        auto* inner = engine::Layer::create();
        layer->addChild(inner);
        engine::Sprite* a = target(inner, "a.png", 200, 200);
        row.change(*this, inner, a);
        EXPECT_EQ(names(), row.expected);
        // Tears the row's scene down and gives the director a new 768 by 1024 view, so nothing a
        // row changed reaches the next one.
        director()->purge();
        director()->setOpenGLView(new engine::GLView("test", {768, 1024}, {}));
        // Drops the reference that came with new. The next row still uses the view, so the
        // director has to be holding one of its own.
        director()->openGLView()->release();
    }
}

TEST_F(Focus, MenuItemsCountWhenTheirMenuTakesTouches)
{
    // The item counts only if it is enabled, its menu is enabled and it is not dimmed; each row
    // after the first breaks one of the three.
    const struct {
        const char* what;
        bool itemEnabled, menuEnabled;
        std::uint8_t itemOpacity;
        bool expected;
    } rows[] = {
        {"enabled item, live menu", true, true, 255, true},
        {"disabled item", false, true, 255, false},
        {"disabled menu", true, false, 255, false},
        {"dimmed item", true, true, 100, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Layer* layer = runLayer();
        // Both pictures are item.png, so the name looked for below is the same whichever is shown.
        // The callback is empty because the item is never pressed.
        auto* item = engine::MenuItemImage::create("item.png", "item.png", [](engine::Ref*) {});
        item->setPosition(300, 300);
        item->setEnabled(row.itemEnabled);
        item->setOpacity(row.itemOpacity);
        auto* menu = engine::Menu::create({item});
        menu->setEnabled(row.menuEnabled);
        layer->addChild(menu);
        EXPECT_EQ(names().count("item.png") == 1, row.expected);
        director()->purge();
        director()->setOpenGLView(new engine::GLView("test", {768, 1024}, {}));
        director()->openGLView()->release();
    }
}

// A move takes the target with the lowest sum of distance ahead plus twice the distance across,
// among those that lie that way. From the middle, Right gives c 216 + 0 and d 316 + 2 x 188 = 692,
// so c wins; b is not ahead at all.
TEST_F(Focus, ArrowsGoToTheNearestTargetThatWay)
{
    engine::Layer* layer = runLayer();
    // A plus sign around the middle, and one far off to the right and a little up.
    target(layer, "a.png", 384, 512);  // middle
    target(layer, "b.png", 384, 800);  // above (bottom-left coordinates: up is +y)
    target(layer, "c.png", 600, 512);  // right
    target(layer, "d.png", 700, 700);  // right, further and up
    shell::FocusRing ring;
    int changes = 0;
    ring.onChange = [&changes] { ++changes; };
    engine::Rect box;
    EXPECT_FALSE(ring.focusedBox(box));
    engine::Vec2 at;
    // The call returns false but also puts the ring on a target, which the next check relies on.
    EXPECT_FALSE(ring.tapPoint(at)) << "with nothing shown, select shows the ring first";
    // Reduces the ring to its box's centre; -1, -1 means no ring is shown, as no target is centred
    // there.
    auto focused = [&ring] {
        engine::Rect b;
        return ring.focusedBox(b) ? std::make_pair(b.midX(), b.midY()) : std::make_pair(-1.0f, -1.0f);
    };
    EXPECT_EQ(focused(), std::make_pair(384.0f, 512.0f)) << "the target nearest the centre";
    const struct {
        NavKey key;
        std::pair<float, float> then;
    } steps[] = {
        {NavKey::Right, {600, 512}},  // straight on beats further and sideways
        {NavKey::Right, {700, 700}},
        {NavKey::Right, {700, 700}},  // nothing further: stays
        {NavKey::Left, {600, 512}},   // 100 ahead + 2 x 188 across beats b's 316 + 2 x 100
        {NavKey::Left, {384, 512}},
        {NavKey::Up, {384, 800}},
        {NavKey::Down, {384, 512}},
        {NavKey::Down, {384, 512}},   // nothing below
        {NavKey::Up, {384, 800}},
        {NavKey::Right, {700, 700}},  // d (316 + 2 x 100) beats c (216 + 2 x 288)
    };
    for (const auto& s : steps) {
        ring.move(s.key);
        EXPECT_EQ(focused(), s.then);
    }
    // One change when the ring first appeared, then eight from the ten steps: the third Right and
    // the second Down find nothing and must not report a change.
    EXPECT_EQ(changes, 9);
    ASSERT_TRUE(ring.tapPoint(at));
    EXPECT_EQ(at, engine::Vec2(700, 1024 - 700)) << "view points: y down";
}

// Straying sideways counts double against going straight on; a new screen starts
// from its centre, not from where the ring was on the last one.
TEST_F(Focus, SidewaysCountsDoubleAndANewScreenStartsAtItsCentre)
{
    engine::Layer* layer = runLayer();
    target(layer, "a.png", 384, 512);
    target(layer, "b.png", 500, 612);  // 116 ahead, 100 across: 316
    target(layer, "c.png", 680, 512);  // 296 ahead, straight on
    shell::FocusRing ring;
    auto focused = [&ring] {
        engine::Rect b;
        return ring.focusedBox(b) ? std::make_pair(b.midX(), b.midY()) : std::make_pair(-1.0f, -1.0f);
    };
    // With no ring shown, the first arrow only shows it at the target nearest the centre; the same
    // key has to come again to move it.
    ring.move(NavKey::Right);
    ASSERT_EQ(focused(), std::make_pair(384.0f, 512.0f));
    ring.move(NavKey::Right);
    // Counted once, the sideways distance would make b 116 + 100 = 216 and beat c's 296.
    EXPECT_EQ(focused(), std::make_pair(680.0f, 512.0f));
    ring.move(NavKey::Up);  // c to b: 100 up, 180 across (460); nothing else is up
    EXPECT_EQ(focused(), std::make_pair(500.0f, 612.0f));

    // Next screen: a target near where the ring was, one at the centre.
    engine::Scene* next = engine::Scene::create();
    engine::Layer* other = engine::Layer::create();
    next->addChild(other);
    target(other, "d.png", 520, 640);
    target(other, "a.png", 384, 540);
    director()->replaceScene(next);
    // Lets the replacement take effect before the ring is asked about the new scene.
    frames(2);
    EXPECT_EQ(focused(), std::make_pair(-1.0f, -1.0f)) << "the ring stays with its screen";
    ring.move(NavKey::Down);
    // The target a is 28 from the centre at 384, 512. The other, d, is only 20 across and 28 up
    // from where the ring last was, so a search for the target nearest the old place would have
    // given d.
    EXPECT_EQ(focused(), std::make_pair(384.0f, 540.0f));
}

TEST_F(Focus, SelectPressesAndReleasesAFingerAtTheCentre)
{
    engine::Layer* layer = runLayer();
    target(layer, "a.png", 100, 900);
    shell::FocusRing ring;
    shell::FocusInput input(ring);
    std::vector<std::pair<engine::TouchPhase, engine::Vec2>> touches;
    input.touch = [&touches](engine::TouchPhase p, const engine::Vec2& v) { touches.emplace_back(p, v); };
    input.handle(NavKey::Select, true);   // shows the ring, no finger
    // This release belongs to the press that only showed the ring; with no finger down it must
    // send no Ended.
    input.handle(NavKey::Select, false);
    EXPECT_TRUE(touches.empty());
    input.handle(NavKey::Select, true);
    input.handle(NavKey::Select, true);   // held: one finger
    input.handle(NavKey::Select, false);
    using T = std::vector<std::pair<engine::TouchPhase, engine::Vec2>>;
    // Touches are in view points with y down, so a target at height 900 on a 1024 high view is
    // touched at 1024 - 900 = 124.
    EXPECT_EQ(touches, (T{{engine::TouchPhase::Began, {100, 124}}, {engine::TouchPhase::Ended, {100, 124}}}));
}

TEST_F(Focus, NothingWhileATransitionPlays)
{
    engine::Layer* layer = runLayer();
    target(layer, "a.png", 384, 512);
    // Shows that the picture counts before the transition, so the empty list at the end is not
    // down to how the scene was built.
    EXPECT_EQ(names().size(), 1u);
    auto* next = engine::Scene::create();
    director()->replaceScene(engine::TransitionFade::create(0.5f, next));
    frames(2);
    // The next scene has no targets, so the list would be empty after the fade too; this makes
    // sure the check falls within the half second it plays.
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_TRUE(names().empty());
}

// The ring in the runner's screenshots, on every screen of a play-through: its
// bright band and its dark ones are there (one of the two stands out on any art),
// and neither colour is there before the ring is shown.
TEST(FocusRingPicture, ShowsOnEveryScreen)
{
    const std::string dir = ::testing::TempDir() + "ring-";
    const char* screens[] = {"title", "selection", "dressup", "showcase"};
    std::ostringstream script;
    // One script walks through the screens in order, and each select or tap has to lead to the
    // next screen for the later pictures to be right. The plain picture comes first, before any
    // nav command can show the ring.
    script << "frames 30\nscreenshot " << dir << "plain.png\n";
    script << "nav right\nscreenshot " << dir << "title.png\nnav select\nframes 70\n";
    script << "nav down\nscreenshot " << dir << "selection.png\nnav select\nframes 130\n";
    script << "nav left\nscreenshot " << dir << "dressup.png\n";
    // The last screen is reached by a tap at a fixed point instead of a select, so the layout of
    // the dress-up screen matters here.
    script << "tap 714 154\nframes 40\nnav left\nscreenshot " << dir << "showcase.png\n";
    shell::RunnerOptions options;
    options.headless = true;
    options.tracePath = "/dev/null";
    std::istringstream in(script.str());
    std::ostringstream err;
    ASSERT_EQ(shell::runHeadless(options, in, err), 0) << err.str();

    engine::SdlImageDecoder decoder;
    // Returns nothing and hands its counts back by reference, because ASSERT_TRUE can only be used
    // in a function returning void.
    auto count = [&decoder](const std::string& file, int& bright, int& dark) {
        engine::Image image;
        ASSERT_TRUE(decoder.decode(file, image)) << file;
        bright = dark = 0;
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            const std::uint8_t* p = &image.rgba[i];
            // Only exact matches count, so pixels blended at the ring's edges are left out. Alpha
            // is not looked at.
            bright += p[0] == 255 && p[1] == 235 && p[2] == 59;
            dark += p[0] == 40 && p[1] == 10 && p[2] == 60;
        }
    };
    int bright = 0, dark = 0;
    count(dir + "plain.png", bright, dark);
    // Leaves room for a few chance matches in the art, far below the 1500 of each colour asked for
    // once the ring is shown.
    EXPECT_LT(bright + dark, 20) << "the ring's colours are not the art's";
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        count(dir + screen + ".png", bright, dark);
        EXPECT_GT(bright, 1500);
        EXPECT_GT(dark, 1500);
    }
}

}  // namespace
