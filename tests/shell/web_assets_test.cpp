// The browser's list of the files still on their way (the page's /web/files.txt): what
// each line gives, the lines it ignores, and which files count as pending.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/web/web_assets.h"

namespace {

TEST(WebAssets, ListLinesAndPendingFiles)
{
    const std::string root = ::testing::TempDir() + "web_assets";
    std::system(("rm -rf " + root + " && mkdir -p " + root + "/assets").c_str());
    std::ofstream(root + "/files.txt") << "title.ogg 0 0 10\n"
                                          "a.png 10 20 300\n"
                                          "b.wav 0 0 1234\n"
                                          "c.png 5 6\n"
                                          "crlf.png 1 2 3\r\n"
                                          "extra.png 7 8 9 more\n"
                                          "\n"
                                          "negative.png -1 2 3\n"
                                          "word.png x 2 3\n"
                                          "short.png 4\n"
                                          "last.wav 0 0 77";
    std::ofstream(root + "/assets/b.wav") << "RIFF";    // there before the program started
    std::ofstream(root + "/assets/a.png.part") << "x";  // not a listed name
    shell::WebAssets assets;
    ASSERT_TRUE(assets.load(root + "/assets", root + "/files.txt"));

    EXPECT_EQ(assets.fileCount(), 7u);
    const struct {
        const char* name;
        int width, height, bytes;
        bool pending;
    } cases[] = {
        {"a.png", 10, 20, 300, true},      {"b.wav", 0, 0, 1234, false},  {"c.png", 5, 6, -1, true},
        {"crlf.png", 1, 2, 3, true},       {"extra.png", 7, 8, 9, true},  {"last.wav", 0, 0, 77, true},
        {"negative.png", 0, 0, -1, false}, {"word.png", 0, 0, -1, false}, {"short.png", 0, 0, -1, false},
        {"title.ogg", 0, 0, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        int height = 0;
        EXPECT_EQ(assets.pictureSize(c.name, width, height), c.width > 0);
        if (c.width > 0) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        EXPECT_EQ(assets.fileBytes(c.name), c.bytes);
        EXPECT_EQ(assets.isPending(c.name), c.pending);
    }
    // In the list's order (the packs'), not by name.
    EXPECT_EQ(assets.sounds(), (std::vector<std::string>{"title.ogg", "b.wav", "last.wav"}));

    // Reported by the page: no longer pending, and a fresh load lists the folder again.
    assets.arrived("a.png");
    EXPECT_FALSE(assets.isPending("a.png"));
    EXPECT_TRUE(assets.isPending("c.png"));
    EXPECT_FALSE(assets.load(root + "/assets", root + "/none.txt"));
    EXPECT_EQ(assets.fileCount(), 0u);
}

}  // namespace
