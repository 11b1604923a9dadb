// Each screen names the pictures it shows, so that the screens before it can have them
// decoded ahead: a picture missing from those lists would be decoded on the spot, in
// the frame of a screen change.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/runner.h"
#include "screens/exit_confirmation.h"
#include "screens/hello_world.h"
#include "screens/selection.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/make_up_layer.h"

namespace {

// "texture load" names of a headless run, with the frame each came in.
std::vector<std::pair<int, std::string>> loads(shell::RunnerOptions options, const std::string& script)
{
    options.headless = true;
    options.assets = DRESSUP_ASSETS;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the path, so tests of this suite running at the same time in
    // separate processes don't overwrite each other's trace.
    options.tracePath = ::testing::TempDir() + "screen_pictures_" + test->name() + ".txt";
    std::istringstream in(script);
    std::ostringstream err;
    // This has to be EXPECT: gtest's ASSERT macros return without a value, which a function with a
    // result can't do.
    EXPECT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    std::ifstream trace(options.tracePath);
    std::vector<std::pair<int, std::string>> out;
    for (std::string line; std::getline(trace, line);) {
        std::istringstream words(line);
        int frame = 0;
        std::string channel, what, name;
        // A line reads as frame, channel, event, name: "12 texture load a.png" gives the pair 12
        // and a.png. A line that doesn't start with a number stops the extraction, leaves channel
        // empty and is passed over.
        words >> frame >> channel >> what >> name;
        if (channel == "texture" && what == "load") out.emplace_back(frame, name);
    }
    std::remove(options.tracePath.c_str());
    return out;
}

// Merges picture lists into one set, so names shared by several screens count once. It takes
// pointers because an initializer_list can't hold references.
std::set<std::string> named(std::initializer_list<const std::vector<std::string>*> lists)
{
    std::set<std::string> out;
    for (const auto* list : lists) out.insert(list->begin(), list->end());
    return out;
}

}  // namespace

// Starts the runner directly on each screen, with each of the three models for the dress-up
// screen, and compares what the build loads with that screen's own list.
TEST(ScreenPictures, EveryBuildAsksOnlyForPicturesItsScreenNames)
{
    struct Case {
        const char* start;
        int model;
        std::set<std::string> list;
    } cases[] = {
        {"title", 1, named({&HelloWorld::pictures()})},
        {"selection", 1, named({&Selection::pictures()})},
        {"dressup", 1, named({&MakeUpLayer::pictures()})},
        {"dressup", 2, named({&MakeUpLayer::pictures()})},
        {"dressup", 3, named({&MakeUpLayer::pictures()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.model));
        shell::RunnerOptions options;
        options.start = c.start;
        options.model = c.model;
        options.modelGiven = true;
        const auto built = loads(options, "frames 1\n");
        // Without this, a run that traced no loads would pass the loop below unchecked.
        EXPECT_FALSE(built.empty());
        for (const auto& [frame, name] : built) {
            // Frame 0 holds the loads of the build itself. Later ones aren't held to this list.
            if (frame == 0) {
                EXPECT_TRUE(c.list.count(name)) << name << " is not in the screen's list";
            }
        }
    }
}

TEST(ScreenPictures, APlayThroughAsksOnlyForNamedPicturesAfterTheTitle)
{
    // The title's own list is left out on purpose: its loads come in frame 0, which the loop at
    // the end skips.
    std::set<std::string> all = named({&Selection::pictures(), &MakeUpLayer::pictures(), &exit_confirmation::pictures()});
    // The garments of each column block are named by block, apart from the screen's list, so
    // they're gathered for every category.
    for (int c = 0; c < wardrobe::kCategoryCount; ++c) {
        for (int block = 0; block < wardrobe::kCatalogue[c].blocks(); ++block) {
            const auto garments = MakeUpLayer::blockPictures(wardrobe::CategoryId(c), block);
            all.insert(garments.begin(), garments.end());
        }
    }
    std::ifstream file(std::string(DRESSUP_ASSETS) + "/../tests/scenarios/decode_workers.script");
    std::stringstream script;
    // Without the screenshots and dump files: only the trace is read here.
    for (std::string line; std::getline(file, line);)
        if (line.rfind("screenshot ", 0) != 0 && (line.rfind("dump ", 0) != 0 || line == "dump -")) script << line << '\n';
    // A script file that can't be opened only yields no lines, so it's caught here.
    ASSERT_FALSE(script.str().empty());
    shell::RunnerOptions options;
    options.size = {1080, 1920};
    const auto played = loads(options, script.str());
    // Guards against a play-through that stops early and so has little to check.
    EXPECT_GT(played.size(), 100u);
    for (const auto& [frame, name] : played) {
        if (frame > 0) {
            EXPECT_TRUE(all.count(name)) << name << " (frame " << frame << ") is named by no screen";
        }
    }
}
