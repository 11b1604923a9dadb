// What is decoded ahead is let go once it cannot be useful: the models not chosen when
// the selection is left, the garments of a column block once another block or
// category takes the column.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/render/texture.h"
#include "platform/desktop/runner.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/make_up_layer.h"

namespace {

// Which of `watched` are decoded ahead after each frame of a headless run.
std::map<std::uint64_t, std::set<std::string>> aheadByFrame(shell::RunnerOptions options, const std::string& script,
                                                            const std::vector<std::string>& watched)
{
    std::map<std::uint64_t, std::set<std::string>> out;
    options.headless = true;
    options.assets = DRESSUP_ASSETS;
    options.decodeWorkers = 2;  // whatever the machine: something must run ahead
    options.tracePath = ::testing::TempDir() + "prefetch_release.txt";
    options.afterFrame = [&] {
        auto& cache = engine::TextureCache::instance();
        std::set<std::string>& now = out[engine::Director::instance()->frameCount()];
        for (const std::string& name : watched)
            if (cache.isAhead(name)) now.insert(name);
    };
    std::istringstream in(script);
    std::ostringstream err;
    EXPECT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    std::remove(options.tracePath.c_str());
    return out;
}

// Garments of a block that no screen list names (those the screen claims as its own).
std::vector<std::string> blockOnly(wardrobe::CategoryId id, int block)
{
    const std::vector<std::string>& listed = MakeUpLayer::pictures();
    std::vector<std::string> out;
    for (const std::string& p : MakeUpLayer::blockPictures(id, block))
        if (std::find(listed.begin(), listed.end(), p) == listed.end()) out.push_back(p);
    return out;
}

}  // namespace

TEST(PrefetchRelease, TheModelsNotChosenGoWhenTheSelectionIsLeft)
{
    const std::vector<std::string> models = {"model_standing_001.png", "model_standing_002.png",
                                             "model_standing_003.png"};
    shell::RunnerOptions options;
    options.start = "selection";
    // Frame 2 shows all three ahead; the second is picked, and the 2 s change ends by 130.
    const auto ahead = aheadByFrame(options, "frames 2\ntap 420 594\nframes 140\n", models);
    EXPECT_EQ(ahead.at(2), std::set<std::string>(models.begin(), models.end()));
    EXPECT_TRUE(ahead.at(4).count("model_standing_001.png"));  // the selection still shows
    EXPECT_EQ(ahead.rbegin()->second, std::set<std::string>{});
}

TEST(PrefetchRelease, AColumnBlockScrolledPastOrClosedLetsItsGarmentsGo)
{
    using wardrobe::Hair;
    const auto block0 = blockOnly(Hair, 0), block1 = blockOnly(Hair, 1);
    ASSERT_FALSE(block0.empty());
    ASSERT_FALSE(block1.empty());
    std::vector<std::string> watched = block0;
    watched.insert(watched.end(), block1.begin(), block1.end());
    shell::RunnerOptions options;
    options.start = "dressup";
    // Hair opens on block 0 (frames 3-4), down shows block 1 (5-6), the dress button
    // takes the column (7-8); view points at 768x1024.
    const auto ahead = aheadByFrame(options, "frames 2\ntap 530 894\ntap 715 809\ntap 230 894\nframes 2\n", watched);
    const std::set<std::string> set0(block0.begin(), block0.end()), set1(block1.begin(), block1.end());
    EXPECT_EQ(ahead.at(4), set0);
    EXPECT_EQ(ahead.at(6), set1);
    EXPECT_EQ(ahead.at(10), std::set<std::string>{});
}
