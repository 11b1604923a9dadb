// What the runner's scripts cannot reach: a model outside 1..3 (the runner refuses
// one), a build with the banner flag false (nothing ever clears it), the category
// handlers while the showcase hides every page, and the touch-begin route to the
// music items, whose boxes the menu button always covers on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/admob_helper.h"
#include "app/globals.h"
#include "engine/core/trace.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/session.h"
#include "wardrobe/make_up_layer.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& word)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

shell::RunnerOptions dressUpOptions(int modelNumber)
{
    shell::RunnerOptions options;
    options.headless = true;
    options.assets = DRESSUP_ASSETS;
    options.start = "dressup";
    options.model = modelNumber;
    options.modelGiven = true;
    return options;
}

// Trace lines of one channel written while it lives.
class TraceLines {
public:
    explicit TraceLines(std::string channel) : channel_(std::move(channel))
    {
        engine::Trace::setCallback([this](const std::string& line) {
            const std::size_t space = line.find(' ');
            const std::size_t next = line.find(' ', space + 1);
            if (line.compare(space + 1, next - space - 1, channel_) == 0) lines_.push_back(line.substr(next + 1));
        });
    }
    ~TraceLines() { engine::Trace::setCallback({}); }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string channel_;
    std::vector<std::string> lines_;
};

// A running dress-up screen without a script, so the test can call its handlers.
class LiveScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        session_ = std::make_unique<shell::Session>(
            dressUpOptions(1), nullptr, &audio_, engine::host::TableBackend::Handler{},
            engine::host::TableBackend::Handler{},
            [](const std::string& name) { return new engine::GLView(name, {768, 1024}, {0, 0}); });
        engine::Director::instance()->setRenderer(&renderer_);
        ASSERT_TRUE(session_->start());
        frame();
        auto* scene = engine::Director::instance()->runningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->children().empty());
        layer_ = dynamic_cast<MakeUpLayer*>(scene->children().front());
        ASSERT_NE(layer_, nullptr);
    }
    void TearDown() override { session_.reset(); }

    static void frame() { engine::Director::instance()->mainLoop(1.0f / 60); }

    bool touchBegan(const engine::Vec2& at)
    {
        engine::Touch touch(0, {at.x, 1024 - at.y}, at);
        engine::Event event;
        return layer_->onTouchBegan(&touch, &event);
    }

    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Rect box = node->boundingBox();
        return {box.midX(), box.midY()};
    }

    engine::RecordingAudioPlayer audio_;
    engine::NullRenderer renderer_;
    std::unique_ptr<shell::Session> session_;
    MakeUpLayer* layer_ = nullptr;
};

}  // namespace

TEST(WardrobeBuild, ModelOutsideOneToThreeBuildsNoFigureOnEitherStage)
{
    for (int modelNumber : {0, 4, -1}) {
        SCOPED_TRACE(modelNumber);
        const std::string tracePath = ::testing::TempDir() + "wardrobe_model_" + std::to_string(modelNumber) + ".txt";
        shell::RunnerOptions options = dressUpOptions(modelNumber);
        options.tracePath = tracePath;
        std::istringstream script("frames 1\ndump -\nstate\n");
        std::ostringstream err;
        ASSERT_EQ(shell::runHeadless(options, script, err), 0) << err.str();
        std::ifstream in(tracePath);
        std::stringstream text;
        text << in.rdbuf();
        const std::string trace = text.str();
        EXPECT_EQ(occurrences(trace, "model_standing_"), 0u);
        // Both copies of the outfit and the rest of the screen are there.
        EXPECT_EQ(occurrences(trace, "\"shoe_001.png\""), 2u);
        EXPECT_EQ(occurrences(trace, "\"hair_1_1.png\""), 2u);
        EXPECT_EQ(occurrences(trace, "\"bg001.png\""), 1u);
        EXPECT_EQ(occurrences(trace, "\"music_on.png\""), 2u);
        EXPECT_NE(trace.find("state MakeUpLayer categoryPage=0 "), std::string::npos);
        std::remove(tracePath.c_str());
    }
}

TEST_F(LiveScreen, TouchBeginOnTheMusicItemsSwitchesAtTheNextActionUpdate)
{
    ASSERT_EQ(MUSIC, 1);
    // Folded, both music items lie at design (60, 850): the showcase one's box is taken
    // in showcase coordinates, though the showcase waits off screen. Both switches run,
    // the dressing one first.
    EXPECT_TRUE(touchBegan(centreOf(layer_->musicItem)));
    EXPECT_EQ(MUSIC, 1);  // not inside the handler
    frame();
    EXPECT_EQ(layer_->musicItem->textureName(), "music_off.png");
    EXPECT_EQ(layer_->showcaseMusicItem->textureName(), "music_on.png");
    EXPECT_EQ(MUSIC, 1);

    // Unfolded, the dressing item stands alone at (160, 850).
    layer_->Menu_Action(layer_->menuItem);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_TRUE(touchBegan(centreOf(layer_->musicItem)));
    frame();
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(layer_->musicItem->textureName(), "music_off.png");
    EXPECT_EQ(layer_->showcaseMusicItem->textureName(), "music_on.png");
}

TEST_F(LiveScreen, TouchBeginElsewhereIsClaimedAndChangesNothing)
{
    const std::string before = layer_->debugState();
    EXPECT_TRUE(touchBegan({400, 500}));
    frame();
    EXPECT_EQ(layer_->debugState(), before);
    EXPECT_EQ(MUSIC, 1);
}

TEST_F(LiveScreen, CancelHandlerChangesNothing)
{
    layer_->Clickeddress_top(nullptr);
    const std::string before = layer_->debugState();
    const engine::Vec2 cell = centreOf(layer_->dressThumbs[1]);
    engine::Touch touch(0, {cell.x, 1024 - cell.y}, cell);
    engine::Event event;
    layer_->onTouchCancelled(&touch, &event);
    frame();
    EXPECT_EQ(layer_->debugState(), before);
    EXPECT_EQ(layer_->dressSprite->textureName(), "dress_001.png");
}

TEST_F(LiveScreen, BuildAsksForTheBannerByTheFlag)
{
    for (bool showing : {false, true}) {
        SCOPED_TRACE(showing);
        AdmobHelper::isAdShowing = showing;
        TraceLines host("host");
        ASSERT_NE(MakeUpLayer::create(), nullptr);
        EXPECT_EQ(host.lines(), std::vector<std::string>{showing ? "showAd" : "hideAd"});
    }
}

TEST_F(LiveScreen, BuildWithSoundOnOnlyResumesWhatIsPlaying)
{
    TraceLines audio("audio");
    ASSERT_NE(MakeUpLayer::create(), nullptr);
    const std::vector<std::string> resume = {"music-resume", "effects-resume", "music-resume", "effects-resume"};
    EXPECT_EQ(audio.lines(), resume);
}

TEST_F(LiveScreen, CategoryButtonsDoNothingInTheShowcase)
{
    EXPECT_TRUE(touchBegan(centreOf(layer_->nextSprite)));
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_EQ(layer_->categoryPage, -1);
    const std::string before = layer_->debugState();
    TraceLines audio("audio");
    // bagButton and shoeButton stay enabled there; the page check keeps them quiet.
    for (auto handler : {&MakeUpLayer::Clickeddress_top, &MakeUpLayer::Clickedhair, &MakeUpLayer::Clickedup,
                         &MakeUpLayer::Clickedskirt, &MakeUpLayer::Clickedtiara, &MakeUpLayer::Clickedbelt,
                         &MakeUpLayer::ClickedNecklace, &MakeUpLayer::Clickedwing, &MakeUpLayer::Clickedbag,
                         &MakeUpLayer::Clickedshoe}) {
        (layer_->*handler)(nullptr);
    }
    frame();
    EXPECT_TRUE(audio.lines().empty());
    EXPECT_EQ(layer_->debugState(), before);
    EXPECT_EQ(layer_->sideBar->opacity(), 0);
    EXPECT_EQ(layer_->scrollUpSprite->opacity(), 0);
    EXPECT_EQ(layer_->scrollDownSprite->opacity(), 0);
    for (engine::Sprite* thumb : layer_->bagThumbs) EXPECT_EQ(thumb->position(), engine::Vec2(10000, 10000));
    for (engine::Sprite* thumb : layer_->dressThumbs) EXPECT_EQ(thumb->position(), engine::Vec2(10000, 10000));
}

namespace {

// The column of one category on pages 1..4, arrow by arrow: open, down x3, up, leave
// the page and come back (arrows and side bar go to 0, columnScroll stays 2), up x2.
// Each step: the block in the cells and the opacities of side bar, up and down arrow.
struct ColumnStep {
    char press;  // 'o' open, 'd' down, 'u' up, 'p' page away and back
    int block, side, up, down;
};
using ColumnWalk = std::vector<ColumnStep>;

// Three blocks (up, skirt, bag, shoe): every row sets both arrows.
const ColumnWalk kThreeBlockWalk = {{'o', 0, 255, 100, 255}, {'d', 1, 255, 255, 255}, {'d', 2, 255, 255, 100},
                                    {'d', 2, 255, 255, 100}, {'u', 2, 255, 255, 100}, {'p', -1, 0, 0, 0},
                                    {'u', 1, 0, 255, 255},   {'u', 0, 0, 100, 255}};
// Two blocks whose second row sets both arrows either way (necklace, wing).
const ColumnWalk kTwoBlockWalk = {{'o', 0, 255, 100, 255}, {'d', 1, 255, 255, 100}, {'d', 1, 255, 255, 100},
                                  {'d', 1, 255, 255, 100}, {'u', 1, 255, 255, 100}, {'p', -1, 0, 0, 0},
                                  {'u', 1, 0, 255, 100},   {'u', 0, 0, 100, 255}};
// Tiara and belt: coming up onto the second block leaves the up arrow as it was.
const ColumnWalk kTwoBlockKeepUpWalk = {{'o', 0, 255, 100, 255}, {'d', 1, 255, 255, 100}, {'d', 1, 255, 255, 100},
                                        {'d', 1, 255, 255, 100}, {'u', 1, 255, 255, 100}, {'p', -1, 0, 0, 0},
                                        {'u', 1, 0, 0, 100},     {'u', 0, 0, 100, 255}};

}  // namespace

TEST_F(LiveScreen, ColumnArrowsWalkEveryCategoryOfPagesOneToFour)
{
    struct Case {
        const char* name;
        int page;
        void (MakeUpLayer::*open)(engine::Ref*);
        std::vector<engine::Sprite*> thumbs, partnerThumbs;
        const std::int32_t MakeUpLayer::*scroll;
        const ColumnWalk* walk;
    };
    auto all = [](const auto& array) { return std::vector<engine::Sprite*>(array.begin(), array.end()); };
    MakeUpLayer& l = *layer_;
    const std::vector<Case> cases = {
        {"up", 1, &MakeUpLayer::Clickedup, all(l.upThumbs), all(l.skirtThumbs), &MakeUpLayer::upScroll,
         &kThreeBlockWalk},
        {"skirt", 1, &MakeUpLayer::Clickedskirt, all(l.skirtThumbs), all(l.upThumbs), &MakeUpLayer::skirtScroll,
         &kThreeBlockWalk},
        {"tiara", 2, &MakeUpLayer::Clickedtiara, all(l.tiaraThumbs), all(l.beltThumbs), &MakeUpLayer::tiaraScroll,
         &kTwoBlockKeepUpWalk},
        {"belt", 2, &MakeUpLayer::Clickedbelt, all(l.beltThumbs), all(l.tiaraThumbs), &MakeUpLayer::beltScroll,
         &kTwoBlockKeepUpWalk},
        {"necklace", 3, &MakeUpLayer::ClickedNecklace, all(l.necklaceThumbs), all(l.wingThumbs),
         &MakeUpLayer::necklaceScroll, &kTwoBlockWalk},
        {"wing", 3, &MakeUpLayer::Clickedwing, all(l.wingThumbs), all(l.necklaceThumbs), &MakeUpLayer::wingScroll,
         &kTwoBlockWalk},
        {"bag", 4, &MakeUpLayer::Clickedbag, all(l.bagThumbs), all(l.shoeThumbs), &MakeUpLayer::bagScroll,
         &kThreeBlockWalk},
        {"shoe", 4, &MakeUpLayer::Clickedshoe, all(l.shoeThumbs), all(l.bagThumbs), &MakeUpLayer::shoeScroll,
         &kThreeBlockWalk},
    };
    const float cellY[4] = {680, 560, 440, 320};
    for (const Case& c : cases) {
        while (l.categoryPage < c.page) l.ClickedNext(nullptr);
        ASSERT_EQ(l.categoryPage, c.page);
        int n = 0;
        for (const ColumnStep& step : *c.walk) {
            SCOPED_TRACE(std::string(c.name) + " step " + std::to_string(n++) + " " + step.press);
            switch (step.press) {
            case 'o': (l.*c.open)(nullptr); break;
            case 'd': touchBegan(centreOf(l.scrollDownSprite)); break;
            case 'u': touchBegan(centreOf(l.scrollUpSprite)); break;
            default:
                l.ClickedPrev(nullptr);
                l.ClickedNext(nullptr);
            }
            EXPECT_EQ(l.sideBar->opacity(), step.side);
            EXPECT_EQ(l.scrollUpSprite->opacity(), step.up);
            EXPECT_EQ(l.scrollDownSprite->opacity(), step.down);
            for (std::size_t i = 0; i < c.thumbs.size(); ++i) {
                const int block = static_cast<int>(i / 4);
                const engine::Vec2 want = block == step.block ? engine::Vec2(715, cellY[i % 4])
                                                              : engine::Vec2(10000, 10000);
                EXPECT_EQ(c.thumbs[i]->position(), want) << "thumbnail " << i + 1;
            }
            for (engine::Sprite* thumb : c.partnerThumbs) EXPECT_EQ(thumb->position(), engine::Vec2(10000, 10000));
            if (step.block >= 0) {
                EXPECT_EQ(l.*c.scroll, step.block);
            }
        }
    }
}
