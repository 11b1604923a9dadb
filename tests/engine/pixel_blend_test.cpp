#include <gtest/gtest.h>

#include <vector>

#include "engine/render/pixel_blend.h"

using namespace engine;

namespace {
using Pixel = std::vector<int>;  // r, g, b, a

Image picture(int w, int h, const std::vector<Pixel>& texels)
{
    Image img;
    img.width = w;
    img.height = h;
    for (const Pixel& p : texels)
        for (int c : p) img.rgba.push_back(static_cast<std::uint8_t>(c));
    return img;
}

struct Canvas {
    int w, h;
    std::vector<std::uint8_t> bytes;
    Canvas(int w_, int h_, Pixel fill) : w(w_), h(h_)
    {
        for (int i = 0; i < w * h; ++i)
            for (int c : fill) bytes.push_back(static_cast<std::uint8_t>(c));
    }
    PixelTarget target() { return {bytes.data(), w, h, w * 4}; }
    Pixel at(int x, int y) const
    {
        const std::uint8_t* p = &bytes[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::vector<Pixel> row(int y) const
    {
        std::vector<Pixel> out;
        for (int x = 0; x < w; ++x) out.push_back(at(x, y));
        return out;
    }
};
}  // namespace

TEST(PixelBlendTest, BlendsInExactIntegers)
{
    struct Case {
        const char* what;
        Pixel texel, under;
        BlitColor mod;
        BlendMode blend;
        Pixel expected;
    };
    const Case cases[] = {
        {"opaque texel replaces", {10, 20, 30, 255}, {200, 200, 200, 255}, {}, BlendMode::Alpha, {10, 20, 30, 255}},
        {"half alpha over white", {255, 0, 0, 128}, {255, 255, 255, 255}, {}, BlendMode::Alpha, {255, 127, 127, 255}},
        {"half alpha over clear: alpha adds up", {255, 0, 0, 128}, {0, 0, 0, 0}, {}, BlendMode::Alpha, {128, 0, 0, 128}},
        {"transparent texel leaves the pixel", {9, 9, 9, 0}, {1, 2, 3, 4}, {}, BlendMode::Alpha, {1, 2, 3, 4}},
        {"colour and alpha modulation", {200, 100, 50, 255}, {0, 0, 0, 255}, {128, 255, 0, 128}, BlendMode::Alpha,
         {50, 50, 0, 255}},
        {"additive saturates, keeps alpha", {200, 100, 0, 255}, {100, 100, 100, 7}, {}, BlendMode::Additive,
         {255, 200, 100, 7}},
        {"additive weighs by alpha", {200, 100, 0, 64}, {10, 10, 10, 255}, {}, BlendMode::Additive, {60, 35, 10, 255}},
    };
    for (const Case& k : cases) {
        const Image src = picture(1, 1, {k.texel});
        Canvas canvas(1, 1, k.under);
        PixelTarget t = canvas.target();
        blendCopy(src, {0, 0, 1, 1}, t, {0, 0, 1, 1}, {0, 0, 1, 1}, false, false, k.mod, k.blend);
        EXPECT_EQ(canvas.at(0, 0), k.expected) << k.what;
    }
}

TEST(PixelBlendTest, ScalesMirrorsAndClipsByNearestTexel)
{
    const Pixel A{255, 0, 0, 255}, B{0, 255, 0, 255}, C{0, 0, 255, 255}, _{0, 0, 0, 255};
    const Image src = picture(3, 1, {A, B, C});
    struct Case {
        const char* what;
        PixelRect from, dst, clip;
        bool flipX;
        std::vector<Pixel> expected;
    };
    const Case cases[] = {
        {"same size", {0, 0, 3, 1}, {1, 0, 3, 1}, {0, 0, 6, 1}, false, {_, A, B, C, _, _}},
        {"doubled", {0, 0, 3, 1}, {0, 0, 6, 1}, {0, 0, 6, 1}, false, {A, A, B, B, C, C}},
        {"halved from the texel centres", {0, 0, 3, 1}, {0, 0, 2, 1}, {0, 0, 6, 1}, false, {A, C, _, _, _, _}},
        {"mirrored", {0, 0, 3, 1}, {0, 0, 3, 1}, {0, 0, 6, 1}, true, {C, B, A, _, _, _}},
        {"part of the picture", {1, 0, 2, 1}, {2, 0, 2, 1}, {0, 0, 6, 1}, false, {_, _, B, C, _, _}},
        {"off the left edge", {0, 0, 3, 1}, {-2, 0, 6, 1}, {0, 0, 6, 1}, false, {B, B, C, C, _, _}},
        {"clipped", {0, 0, 3, 1}, {0, 0, 6, 1}, {2, 0, 2, 1}, false, {_, _, B, B, _, _}},
        {"source rectangle past the picture", {2, 0, 5, 1}, {0, 0, 2, 1}, {0, 0, 6, 1}, false, {C, C, _, _, _, _}},
        {"nothing to draw", {0, 0, 3, 1}, {0, 0, 0, 1}, {0, 0, 6, 1}, false, {_, _, _, _, _, _}},
    };
    for (const Case& k : cases) {
        Canvas canvas(6, 1, _);
        PixelTarget t = canvas.target();
        blendCopy(src, k.from, t, k.dst, k.clip, k.flipX, false, {}, BlendMode::Alpha);
        EXPECT_EQ(canvas.row(0), k.expected) << k.what;
    }
}
