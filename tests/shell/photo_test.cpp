// The outfit photo (the runner's `photo`): the showcase as the runner's screenshot of a
// 1536x2048 screen shows it, pixel for pixel, except where the buttons and the stage
// arrows are (left out) and the corner with the game's name; the same picture whatever
// the screen's size; nothing outside the showcase.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "platform/desktop/runner.h"

namespace {

struct Box {
    float minX, minY, maxX, maxY;  // bottom-left points
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The world boxes of the dump's nodes whose JSON starts with `head` (the box follows
// the node's own fields, before its children).
std::vector<Box> worldBoxes(const std::string& dump, const std::string& head)
{
    std::vector<Box> boxes;
    for (std::size_t at = dump.find(head); at != std::string::npos; at = dump.find(head, at + 1)) {
        const std::size_t w = dump.find("\"world\": [", at);
        if (w == std::string::npos) break;
        Box b{};
        if (std::sscanf(dump.c_str() + w, "\"world\": [%f, %f, %f, %f]", &b.minX, &b.minY, &b.maxX, &b.maxY) == 4)
            boxes.push_back(b);
    }
    return boxes;
}

// Dress the model (the column's second cell) and walk her onto the showcase on a screen of `size`,
// then take the photo (and, where asked, a screenshot and a dump).
struct ShowcaseRun {
    engine::Image photo, screenshot;
    std::string dump, err;
};

ShowcaseRun showcase(engine::Size size, bool extras)
{
    const float sx = size.width / 768, sy = size.height / 1024;
    auto at = [&](float x, float y) {
        std::ostringstream p;
        p << x * sx << ' ' << size.height - y * sy;
        return p.str();
    };
    // Named by test and size: the tests may run at the same time.
    const std::string dir = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                            "-" + std::to_string(int(size.width)) + "-";
    const std::string photo = dir + "photo.png", shot = dir + "shot.png", dump = dir + "showcase.json";
    std::remove(photo.c_str());
    std::ostringstream script;
    script << "frames 2\nphoto " << photo << "\n"  // the dressing stage: nothing to photograph
           << "tap " << at(230, 130) << "\ntap " << at(715, 560) << "\nframes 300\n"  // the dress's hearts fade
           << "tap " << at(714, 870) << "\nframes 60\nphoto " << photo << "\n";
    if (extras) script << "screenshot " << shot << "\ndump " << dump << "\n";

    shell::RunnerOptions options;
    options.headless = true;
    options.size = size;
    options.start = "dressup";
    options.tracePath = "/dev/null";
    std::istringstream in(script.str());
    std::ostringstream err;
    ShowcaseRun run;
    EXPECT_EQ(shell::runHeadless(options, in, err), 0) << err.str();
    run.err = err.str();
    engine::SdlImageDecoder decoder;
    EXPECT_TRUE(decoder.decode(photo, run.photo)) << photo;
    if (extras) {
        EXPECT_TRUE(decoder.decode(shot, run.screenshot)) << shot;
        run.dump = readFile(dump);
    }
    return run;
}

const std::uint8_t* pixel(const engine::Image& img, int x, int y)
{
    return &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
}

bool same(const engine::Image& a, const engine::Image& b, int x, int y)
{
    const std::uint8_t* p = pixel(a, x, y);
    const std::uint8_t* q = pixel(b, x, y);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

TEST(Photo, IsTheShowcaseScreenshotWithoutItsButtons)
{
    const ShowcaseRun run = showcase({1536, 2048}, true);
    ASSERT_EQ(run.photo.width, 1536);
    ASSERT_EQ(run.photo.height, 2048);
    ASSERT_EQ(run.screenshot.width, 1536);
    ASSERT_EQ(run.screenshot.height, 2048);
    EXPECT_NE(run.err.find("script:2: photo: there is no outfit on show to photograph; nothing written"),
              std::string::npos)
        << run.err;

    std::vector<Box> buttons = worldBoxes(run.dump, "{\"type\": \"MenuItem\"");
    const std::vector<Box> background = worldBoxes(run.dump, "{\"type\": \"MenuItem\", \"texture\": \"button.png\"");
    ASSERT_EQ(background.size(), 1u);
    for (const char* arrow : {"next.png", "back.png"}) {
        const std::vector<Box> b = worldBoxes(run.dump, std::string("{\"type\": \"Sprite\", \"texture\": \"") + arrow);
        ASSERT_EQ(b.size(), 1u) << arrow;
        buttons.push_back(b[0]);
    }
    // The name's corner: bottom right, within a quarter of the width and an eighth of the height.
    const Box name{1536 * 0.75f, 0, 1536, 2048 / 8.0f};
    auto inside = [](const Box& b, int x, int y) {
        const float px = float(x) + 0.5f, py = 2048 - (float(y) + 0.5f);
        return px >= b.minX - 1 && px <= b.maxX + 1 && py >= b.minY - 1 && py <= b.maxY + 1;
    };
    long differentOutside = 0, differentAtButton = 0, atButton = 0, differentAtName = 0;
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 1536; ++x) {
            const bool equal = same(run.photo, run.screenshot, x, y);
            bool left = inside(name, x, y);
            for (const Box& b : buttons) left = left || inside(b, x, y);
            if (!left && !equal) ++differentOutside;
            if (inside(background[0], x, y)) {
                ++atButton;
                differentAtButton += equal ? 0 : 1;
            }
            if (inside(name, x, y) && !equal) ++differentAtName;
        }
    }
    EXPECT_EQ(differentOutside, 0) << "pixels that differ away from the buttons and the name";
    EXPECT_GT(differentAtButton, atButton / 3) << "the background button is left out of the photo";
    EXPECT_GT(differentAtName, 1000) << "the game's name is in the corner";
}

TEST(Photo, IsTheSamePictureOnEveryScreenSize)
{
    const ShowcaseRun big = showcase({1536, 2048}, false);
    const struct {
        engine::Size size;
        int tolerance;  // per channel, on average: a stretched layout is sampled differently
    } rows[] = {{{768, 1024}, 0}, {{1080, 1920}, 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.size.width)) + "x" + std::to_string(int(row.size.height)));
        const ShowcaseRun run = showcase(row.size, false);
        ASSERT_EQ(run.photo.width, 1536);
        ASSERT_EQ(run.photo.height, 2048);
        long total = 0;
        for (std::size_t i = 0; i < run.photo.rgba.size(); ++i)
            total += std::abs(int(run.photo.rgba[i]) - int(big.photo.rgba[i]));
        const double mean = double(total) / double(run.photo.rgba.size());
        if (row.tolerance == 0) EXPECT_EQ(total, 0);
        else EXPECT_LT(mean, row.tolerance);
    }
}

}  // namespace
