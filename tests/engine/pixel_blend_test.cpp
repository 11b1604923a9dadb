/*
 * Checks blendCopy, which draws a rectangle of an Image into a rectangle of a PixelTarget, on
 * pictures of a few texels. The first test fixes the blending arithmetic on a single pixel, the
 * second the scaling, mirroring and clipping of columns, and the third the same for rows, along
 * with the bytes around the target. Each case builds its own target, makes one call and compares
 * the pixels exactly, so a change in rounding or in the choice of texel shows up as a failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/pixel_blend.h"

using namespace engine;

namespace {
using Pixel = std::vector<int>;  // r, g, b, a

// Texels are given row by row, top row first, and go into rgba in that order. Nothing checks their
// number, so a caller has to pass w * h of them with four values each.
Image picture(int w, int h, const std::vector<Pixel>& texels)
{
    Image img;
    img.width = w;
    img.height = h;
    for (const Pixel& p : texels)
        for (int c : p) img.rgba.push_back(static_cast<std::uint8_t>(c));
    return img;
}

// A small target that owns its pixels. target() hands out a pointer into `bytes`, so the canvas
// must outlive it and `bytes` must not grow in the meantime.
struct Canvas {
    int w, h;
    std::vector<std::uint8_t> bytes;
    Canvas(int w_, int h_, Pixel fill) : w(w_), h(h_)
    {
        for (int i = 0; i < w * h; ++i)
            for (int c : fill) bytes.push_back(static_cast<std::uint8_t>(c));
    }
    // Rows are packed without a gap: 6 pixels give a pitch of 24 bytes. Longer rows are left to
    // the last test, which builds its own buffer.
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
    // A texel's colour is weighted by its alpha, and Alpha mode adds what is left of the pixel
    // below: 128 over white gives green 0 + 255 * 127 / 255 = 127. Modulation comes first: 200 *
    // 128 / 255 is 100, and at alpha 128 that leaves 50. Additive keeps the pixel below whole and
    // stops at 255: 200 * 64 / 255 is 50, plus 10 makes 60.
    const Case cases[] = {
        {"opaque texel replaces", {10, 20, 30, 255}, {200, 200, 200, 255}, {}, BlendMode::Alpha, {10, 20, 30, 255}},
        {"half alpha over white", {255, 0, 0, 128}, {255, 255, 255, 255}, {}, BlendMode::Alpha, {255, 127, 127, 255}},
        {"half alpha over clear: alpha adds up", {255, 0, 0, 128}, {0, 0, 0, 0}, {}, BlendMode::Alpha, {128, 0, 0, 128}},
        {"transparent texel leaves the pixel", {9, 9, 9, 0}, {1, 2, 3, 4}, {}, BlendMode::Alpha, {1, 2, 3, 4}},
        {"colour and alpha modulation", {200, 100, 50, 255}, {0, 0, 0, 255}, {128, 255, 0, 128}, BlendMode::Alpha,
         {50, 50, 0, 255}},
        {"colour modulation of an opaque texel", {200, 100, 50, 255}, {9, 9, 9, 255}, {128, 64, 255, 255},
         BlendMode::Alpha, {100, 25, 50, 255}},
        {"alpha modulation alone", {200, 100, 50, 255}, {0, 0, 0, 0}, {255, 255, 255, 51}, BlendMode::Alpha,
         {40, 20, 10, 51}},
        {"additive saturates, keeps alpha", {200, 100, 0, 255}, {100, 100, 100, 7}, {}, BlendMode::Additive,
         {255, 200, 100, 7}},
        {"additive weighs by alpha", {200, 100, 0, 64}, {10, 10, 10, 255}, {}, BlendMode::Additive, {60, 35, 10, 255}},
    };
    for (const Case& k : cases) {
        const Image src = picture(1, 1, {k.texel});
        Canvas canvas(1, 1, k.under);
        PixelTarget t = canvas.target();
        // Source, destination and clip are the same single pixel, so only the arithmetic can
        // decide the result.
        blendCopy(src, {0, 0, 1, 1}, t, {0, 0, 1, 1}, {0, 0, 1, 1}, false, false, k.mod, k.blend);
        EXPECT_EQ(canvas.at(0, 0), k.expected) << k.what;
    }
}

TEST(PixelBlendTest, ScalesMirrorsAndClipsByNearestTexel)
{
    // Each texel is opaque, so drawing simply replaces and a pixel tells which texel it came from.
    // The underscore is the background, opaque black.
    const Pixel A{255, 0, 0, 255}, B{0, 255, 0, 255}, C{0, 0, 255, 255}, _{0, 0, 0, 255};
    const Image src = picture(3, 1, {A, B, C});
    struct Case {
        const char* what;
        PixelRect from, dst, clip;
        bool flipX;
        std::vector<Pixel> expected;
    };
    // A pixel takes the texel under its own centre. For 3 texels on 2 pixels, 0.5 * 3 / 2 = 0.75
    // gives A and 1.5 * 3 / 2 = 2.25 gives C, so B is skipped. The centre is counted from the
    // whole destination, before clipping: with the left edge at -2, canvas pixel 0 is the third of
    // six, and 2.5 * 3 / 6 = 1.25 gives B. A source rectangle that reaches past the picture is cut
    // first and what remains is stretched, so C fills both pixels.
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

// Rows: mirrored, cut, scaled and clipped as the columns are, into a target whose rows
// are longer than its pixels (the bytes past each row are never written).
TEST(PixelBlendTest, RowsScaleMirrorAndClipLikeColumns)
{
    // Six distinct colours in three rows of two, so a swap of rows can't be mistaken for a swap of
    // columns.
    const Pixel A{255, 0, 0, 255}, B{0, 255, 0, 255}, C{0, 0, 255, 255}, D{255, 255, 0, 255}, E{0, 255, 255, 255},
        F{255, 0, 255, 255}, _{0, 0, 0, 255};
    const Image src = picture(2, 3, {A, B, C, D, E, F});
    struct Case {
        const char* what;
        PixelRect from, dst, clip;
        bool flipX, flipY;
        std::vector<std::vector<Pixel>> expected;  // the target's four rows
    };
    const PixelRect all{0, 0, 4, 4};
    // The rules are those of the columns. In "past the bottom edge" three rows are stretched over
    // six from row 1, and only the first three of the six fit: A B twice, then C D. Mirroring
    // works within the chosen part: rows 1 and 2 of the second column are D and F, and come out as
    // F, D. A clip larger than the target is cut to it, and a source that starts below the picture
    // draws nothing.
    const Case cases[] = {
        {"same size", {0, 0, 2, 3}, {1, 0, 2, 3}, all, false, false,
         {{_, A, B, _}, {_, C, D, _}, {_, E, F, _}, {_, _, _, _}}},
        {"upside down", {0, 0, 2, 3}, {1, 0, 2, 3}, all, false, true,
         {{_, E, F, _}, {_, C, D, _}, {_, A, B, _}, {_, _, _, _}}},
        {"turned half round", {0, 0, 2, 3}, {0, 1, 2, 3}, all, true, true,
         {{_, _, _, _}, {F, E, _, _}, {D, C, _, _}, {B, A, _, _}}},
        {"lower rows of the picture", {0, 1, 2, 2}, {2, 1, 2, 2}, all, false, false,
         {{_, _, _, _}, {_, _, C, D}, {_, _, E, F}, {_, _, _, _}}},
        {"lower rows upside down", {1, 1, 1, 2}, {0, 0, 1, 2}, all, false, true,
         {{F, _, _, _}, {D, _, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"doubled in height", {0, 0, 1, 2}, {0, 0, 1, 4}, all, false, false,
         {{A, _, _, _}, {A, _, _, _}, {C, _, _, _}, {C, _, _, _}}},
        {"halved in height from the row centres", {0, 0, 2, 3}, {0, 0, 2, 2}, all, false, false,
         {{A, B, _, _}, {E, F, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"off the top edge", {0, 0, 2, 3}, {0, -1, 2, 3}, all, false, false,
         {{C, D, _, _}, {E, F, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"past the bottom edge", {0, 0, 2, 3}, {2, 1, 2, 6}, all, false, false,
         {{_, _, _, _}, {_, _, A, B}, {_, _, A, B}, {_, _, C, D}}},
        {"past the right edge", {0, 0, 2, 3}, {3, 0, 2, 3}, all, false, false,
         {{_, _, _, A}, {_, _, _, C}, {_, _, _, E}, {_, _, _, _}}},
        {"clipped to one row", {0, 0, 2, 3}, {0, 0, 2, 3}, {0, 1, 4, 1}, false, false,
         {{_, _, _, _}, {C, D, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"clip larger than the target", {0, 0, 2, 3}, {1, 2, 2, 3}, {-5, -5, 20, 20}, false, false,
         {{_, _, _, _}, {_, _, _, _}, {_, A, B, _}, {_, C, D, _}}},
        {"off the top and left, clip larger than the target", {0, 0, 2, 3}, {-1, -1, 2, 3}, {-5, -5, 20, 20}, false,
         false, {{D, _, _, _}, {F, _, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"source rows past the picture", {0, 2, 2, 5}, {0, 0, 2, 2}, all, false, false,
         {{E, F, _, _}, {E, F, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"nothing to draw: no rows", {0, 0, 2, 3}, {0, 0, 2, 0}, all, false, false,
         {{_, _, _, _}, {_, _, _, _}, {_, _, _, _}, {_, _, _, _}}},
        {"nothing to draw: source below the picture", {0, 3, 2, 1}, {0, 0, 2, 2}, all, false, false,
         {{_, _, _, _}, {_, _, _, _}, {_, _, _, _}, {_, _, _, _}}},
    };
    constexpr int kPad = 4;
    // The colours in this test are made of 0 and 255, so a stray write over a guard byte can't go
    // unseen.
    constexpr std::uint8_t kSentinel = 7;
    // 16 bytes of pixels and 4 of padding make 20. Code that stepped by width * 4 instead of the
    // pitch would land in the wrong place from the second row on.
    constexpr int kPitch = 4 * 4 + kPad;
    for (const Case& k : cases) {
        // A guard row above and below the target's four: nothing may reach them.
        std::vector<std::uint8_t> bytes(std::size_t(kPitch), kSentinel);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) bytes.insert(bytes.end(), {0, 0, 0, 255});
            bytes.insert(bytes.end(), kPad, kSentinel);
        }
        bytes.insert(bytes.end(), std::size_t(kPitch), kSentinel);
        // The buffer is six rows of 20 bytes and the target starts at the second. A write one row
        // too high or too low therefore lands in a guard row and not outside the vector.
        PixelTarget t{bytes.data() + kPitch, 4, 4, kPitch};
        blendCopy(src, k.from, t, k.dst, k.clip, k.flipX, k.flipY, {}, BlendMode::Alpha);
        const std::vector<std::uint8_t> guard(std::size_t(kPitch), kSentinel);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kPitch), guard) << k.what << ": above";
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - kPitch, bytes.end()), guard) << k.what << ": below";
        for (int y = 0; y < 4; ++y) {
            std::vector<Pixel> row;
            const std::uint8_t* p = t.pixels + std::size_t(y) * std::size_t(kPitch);
            // The loop leaves p just past the fourth pixel, on the row's padding, which the check
            // below reads from there.
            for (int x = 0; x < 4; ++x, p += 4) row.push_back({p[0], p[1], p[2], p[3]});
            EXPECT_EQ(row, k.expected[std::size_t(y)]) << k.what << ", row " << y;
            EXPECT_EQ(std::vector<std::uint8_t>(p, p + kPad), std::vector<std::uint8_t>(kPad, kSentinel))
                << k.what << ": the bytes past row " << y;
        }
    }
}
