// The SDL renderer (offscreen: y flip, scaling, blending, texture life) and the
// picture decoder (PNG round trip with straight alpha).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"

namespace {

using engine::BlendMode;
using engine::Image;
using engine::Vertex;

using Pixel = std::array<int, 4>;

Pixel at(const Image& img, int x, int y)
{
    const std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A quad over the engine rectangle (x0, y0)-(x1, y1), corners BL, BR, TR, TL.
void quad(Vertex (&q)[4], float x0, float y0, float x1, float y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
          std::uint8_t a = 255)
{
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) q[i] = Vertex{xs[i], ys[i], us[i], vs[i], r, g, b, a};
}

Image solidImage(int w, int h, const std::vector<Pixel>& pixels)
{
    Image img;
    img.width = w;
    img.height = h;
    for (const Pixel& p : pixels)
        for (int c : p) img.rgba.push_back(std::uint8_t(c));
    return img;
}

TEST(SdlRenderer, FlipsYAndScalesPointsToPixels)
{
    // 4x4 points on an 8x8 surface: one point is two pixels.
    auto r = engine::SdlRenderer::createOffscreen(8, 8);
    ASSERT_TRUE(r);
    r->beginFrame({4, 4});
    Vertex q[4];
    quad(q, 0, 0, 2, 2, 255, 0, 0);  // bottom-left quarter in engine points
    r->drawQuad(nullptr, q, BlendMode::Alpha);
    r->endFrame();
    Image out;
    ASSERT_TRUE(r->capture(out));
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 8);
    EXPECT_EQ(at(out, 1, 6), (Pixel{255, 0, 0, 255})) << "bottom-left is red";
    EXPECT_EQ(at(out, 1, 1), (Pixel{0, 0, 0, 255})) << "top-left stays black";
    EXPECT_EQ(at(out, 6, 6), (Pixel{0, 0, 0, 255})) << "bottom-right stays black";
}

TEST(SdlRenderer, TextureRowsTopToBottomAndBlendModes)
{
    auto r = engine::SdlRenderer::createOffscreen(4, 4);
    ASSERT_TRUE(r);
    // 4x4 picture: two green rows on top, two blue rows below.
    std::vector<Pixel> pixels(8, Pixel{0, 255, 0, 255});
    pixels.resize(16, Pixel{0, 0, 255, 255});
    auto* texture = new engine::Texture("t.png", solidImage(4, 4, pixels), false);
    r->beginFrame({4, 4});
    Vertex q[4];
    quad(q, 0, 0, 4, 4, 255, 255, 255);
    r->drawQuad(texture, q, BlendMode::Alpha);
    // Half-transparent red over the left column, additive red over the right column.
    quad(q, 0, 0, 1, 4, 255, 0, 0, 128);
    r->drawQuad(nullptr, q, BlendMode::Alpha);
    quad(q, 3, 0, 4, 4, 255, 0, 0, 255);
    r->drawQuad(nullptr, q, BlendMode::Additive);
    r->endFrame();
    Image out;
    ASSERT_TRUE(r->capture(out));
    EXPECT_EQ(at(out, 2, 0), (Pixel{0, 255, 0, 255})) << "the picture's top row is on top";
    EXPECT_EQ(at(out, 2, 3), (Pixel{0, 0, 255, 255}));
    const Pixel mixed = at(out, 0, 3);
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_NEAR(mixed[2], 127, 2);
    EXPECT_EQ(at(out, 3, 3), (Pixel{255, 0, 255, 255})) << "additive adds";
    EXPECT_EQ(r->textureCount(), 1u);
    texture->release();  // the dying texture frees its SDL copy
    EXPECT_EQ(r->textureCount(), 0u);
}

TEST(SdlRenderer, APreloadedPictureIsTakenByTheFirstTextureOfItsNameAndSize)
{
    auto r = engine::SdlRenderer::createOffscreen(2, 2);
    r->setDropPixelsAfterUpload(true);  // as a window: drawn from the GPU copy
    ASSERT_TRUE(r->preload("t.png", solidImage(1, 1, {{200, 0, 0, 255}})));
    ASSERT_TRUE(r->preload("wide.png", solidImage(2, 1, {{200, 0, 0, 255}, {200, 0, 0, 255}})));
    EXPECT_FALSE(r->preload("empty.png", engine::Image{}));
    // A band at a time: one row of two is not a picture a texture may take.
    const Image tall = solidImage(1, 2, {{200, 0, 0, 255}, {200, 0, 0, 255}});
    EXPECT_EQ(r->preloadRows("half.png", tall, 1), 1);
    EXPECT_EQ(r->preloadRows("tall.png", tall, 1), 1);
    EXPECT_EQ(r->preloadRows("tall.png", tall, 5), 2);
    EXPECT_EQ(r->preloadedCount(), 4u);
    // Blue CPU pixels: red on screen means the preloaded copy was used, not a new upload.
    struct Case {
        const char* name;
        int width;
        int height;
        Pixel drawn;
    };
    const Pixel red{200, 0, 0, 255}, blue{0, 0, 200, 255};
    for (const Case& c : {Case{"t.png", 1, 1, red}, Case{"wide.png", 1, 1, blue}, Case{"half.png", 1, 2, blue},
                          Case{"tall.png", 1, 2, red}}) {
        SCOPED_TRACE(c.name);
        auto* texture =
            new engine::Texture(c.name, solidImage(c.width, c.height, std::vector<Pixel>(std::size_t(c.height), blue)), false);
        Vertex q[4];
        quad(q, 0, 0, 2, 2, 255, 255, 255);
        r->beginFrame({2, 2});
        r->drawQuad(texture, q, BlendMode::Alpha);
        r->endFrame();
        Image out;
        ASSERT_TRUE(r->capture(out));
        EXPECT_EQ(at(out, 1, 1), c.drawn);
        texture->release();
    }
    // Taken or, for another size or a half upload, dropped (LeakSanitizer checks the rest).
    EXPECT_EQ(r->preloadedCount(), 0u);
    EXPECT_EQ(r->textureCount(), 0u);
}

TEST(SdlRenderer, TwoRenderersKeepTheirOwnCopies)
{
    auto a = engine::SdlRenderer::createOffscreen(2, 2);
    auto b = engine::SdlRenderer::createOffscreen(2, 2);
    auto* texture = new engine::Texture("t.png", solidImage(1, 1, {{9, 9, 9, 255}}), false);
    Vertex q[4];
    quad(q, 0, 0, 2, 2, 255, 255, 255);
    for (auto* r : {a.get(), b.get()}) {
        r->beginFrame({2, 2});
        r->drawQuad(texture, q, BlendMode::Alpha);
        r->endFrame();
        Image out;
        ASSERT_TRUE(r->capture(out));
        EXPECT_EQ(at(out, 1, 1), (Pixel{9, 9, 9, 255}));
    }
    EXPECT_EQ(a->textureCount(), 1u);
    EXPECT_EQ(b->textureCount(), 1u);
    a.reset();  // frees its copy and leaves the texture usable by b
    b->beginFrame({2, 2});
    b->drawQuad(texture, q, BlendMode::Alpha);
    b->endFrame();
    Image out;
    ASSERT_TRUE(b->capture(out));
    EXPECT_EQ(at(out, 1, 1), (Pixel{9, 9, 9, 255}));
    EXPECT_EQ(b->textureCount(), 1u);
    texture->release();
    EXPECT_EQ(b->textureCount(), 0u);
}

TEST(SdlRenderer, AWindowRendererKeepsOnlyTheGpuCopy)
{
    for (bool drop : {false, true}) {
        auto r = engine::SdlRenderer::createOffscreen(2, 2);
        r->setDropPixelsAfterUpload(drop);
        auto* texture = new engine::Texture("t.png", solidImage(1, 1, {{9, 9, 9, 255}}), false);
        Vertex q[4];
        quad(q, 0, 0, 2, 2, 255, 255, 255);
        for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the GPU copy
            r->beginFrame({2, 2});
            r->drawQuad(texture, q, BlendMode::Alpha);
            r->endFrame();
            Image out;
            ASSERT_TRUE(r->capture(out));
            EXPECT_EQ(at(out, 1, 1), (Pixel{9, 9, 9, 255})) << drop;
        }
        EXPECT_EQ(texture->hasPixels(), !drop);
        EXPECT_EQ(texture->contentSize(), engine::Size(1, 1)) << "the size outlives the pixels";
        texture->release();
    }
}

// On a window (the browser's and the desktop's target) a quad that changes no pixel is
// left out: a fully transparent one, or a picture whose every pixel has alpha 0. One
// visible pixel anywhere, also in the last band of a picture uploaded ahead a row at a
// time, and the picture is drawn.
TEST(SdlRenderer, AWindowLeavesOutOnlyQuadsThatChangeNoPixel)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 4, 4, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto r = engine::SdlRenderer::createForWindow(window);
        ASSERT_NE(r, nullptr);
        const Pixel none{0, 0, 0, 0}, red{200, 0, 0, 255}, grey{50, 50, 50, 255};
        std::vector<Pixel> lastOnly(16, none);
        lastOnly.back() = red;  // the bottom-right pixel, in the picture's last row
        struct Case {
            const char* name;
            std::vector<Pixel> pixels;
            int band;  // rows uploaded ahead a frame; 0: uploaded when first drawn
            std::uint8_t alpha;
            Pixel bottomRight;
        } cases[] = {
            {"empty.png", std::vector<Pixel>(16, none), 0, 255, grey},
            {"empty-ahead.png", std::vector<Pixel>(16, none), 1, 255, grey},
            {"last.png", lastOnly, 0, 255, red},
            {"last-ahead.png", lastOnly, 1, 255, red},
            {"faded.png", std::vector<Pixel>(16, red), 0, 0, grey},
            {"half.png", std::vector<Pixel>(16, red), 0, 128, {125, 25, 25, 255}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Image image = solidImage(4, 4, c.pixels);
            for (int rows = c.band; c.band > 0 && rows <= 4; rows += c.band) {
                ASSERT_EQ(r->preloadRows(c.name, image, c.band), rows);
            }
            auto* texture = new engine::Texture(c.name, image, false);
            Vertex back[4], q[4];
            quad(back, 0, 0, 4, 4, grey[0], grey[1], grey[2]);
            quad(q, 0, 0, 4, 4, 255, 255, 255, c.alpha);
            r->beginFrame({4, 4});
            r->drawQuad(nullptr, back, BlendMode::Alpha);
            r->drawQuad(texture, q, BlendMode::Alpha);
            Image out;
            r->grabNextFrame(&out);
            r->endFrame();
            ASSERT_EQ(out.width, 4);
            const Pixel got = at(out, 3, 3);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[std::size_t(k)], c.bottomRight[std::size_t(k)], 2) << k;
            if (c.pixels[0][3] == 0 || c.alpha == 0) {
                EXPECT_EQ(at(out, 0, 0), grey);
            }
            texture->release();
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}

// A full-screen picture, drawn plain and turned a little, lands where its texels say on
// the software target (big triangles used to come out with one half skewed).
TEST(SdlRenderer, BigPicturesKeepTheirTexelsPlainAndRotated)
{
    const int w = 768, h = 1024;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x / 3);
            p[1] = std::uint8_t(y / 4);
            p[2] = 0;
            p[3] = 255;
        }
    auto* texture = new engine::Texture("big.png", img, false);
    auto r = engine::SdlRenderer::createOffscreen(w, h);
    ASSERT_TRUE(r);

    for (const float degrees : {0.0f, 1.0f}) {
        r->beginFrame({float(w), float(h)});
        Vertex q[4];
        quad(q, 0, 0, float(w), float(h), 255, 255, 255);
        const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
        for (Vertex& v : q) {  // about the centre
            const float dx = v.x - w / 2.0f, dy = v.y - h / 2.0f;
            v.x = w / 2.0f + dx * c - dy * s;
            v.y = h / 2.0f + dx * s + dy * c;
        }
        r->drawQuad(texture, q, BlendMode::Alpha);
        r->endFrame();
        Image out;
        ASSERT_TRUE(r->capture(out));
        // Near the centre the turn moves texels by under a pixel per 60 px of distance.
        for (const auto& [x, y] : {std::pair{600, 800}, {150, 200}, {600, 200}, {150, 800}, {384, 512}}) {
            const Pixel p = at(out, x, y);
            const int tolerance = degrees == 0.0f ? 1 : 8;
            EXPECT_NEAR(p[0], x / 3, tolerance) << degrees << " deg at " << x << "," << y;
            EXPECT_NEAR(p[1], y / 4, tolerance) << degrees << " deg at " << x << "," << y;
        }
    }
    r.reset();
    texture->release();
}

// An output of another shape shows the whole view, uniformly scaled and centred, with
// black bars that nothing off the view draws into.
TEST(SdlRenderer, OtherShapesGetBarsNotStretching)
{
    auto r = engine::SdlRenderer::createOffscreen(12, 4);  // view 4x4: scale 1, bars 4 px each side
    ASSERT_TRUE(r);
    r->beginFrame({4, 4});
    Vertex q[4];
    quad(q, 0, 0, 4, 4, 255, 0, 0);
    r->drawQuad(nullptr, q, BlendMode::Alpha);
    quad(q, 4, 0, 8, 4, 0, 255, 0);  // right of the view: must stay in the bar
    r->drawQuad(nullptr, q, BlendMode::Alpha);
    // A picture there too (pictures are blended by our own code, not SDL's).
    auto* texture = new engine::Texture("t.png", solidImage(1, 1, {Pixel{0, 0, 255, 255}}), false);
    quad(q, -4, 0, 0, 4, 255, 255, 255);
    r->drawQuad(texture, q, BlendMode::Alpha);
    quad(q, 4, 0, 8, 4, 255, 255, 255);
    r->drawQuad(texture, q, BlendMode::Alpha);
    r->endFrame();
    Image out;
    ASSERT_TRUE(r->capture(out));
    EXPECT_EQ(at(out, 1, 2), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(out, 5, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(out, 10, 2), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(out, 2, 2), (Pixel{0, 0, 0, 255})) << "a picture left of the view drew into the bar";
    texture->release();
}

// Mirrored and cut pictures (flipped sprites, frames of a sheet), tinted and faded ones,
// and outputs of other sizes: where each texel of a 2x2 picture lands.
TEST(SdlRenderer, MirroredCutTintedAndFittedPicturesLandTexelForTexel)
{
    const Pixel A{200, 0, 0, 255}, B{0, 200, 0, 255}, C{0, 0, 200, 255}, D{200, 200, 200, 255}, _{0, 0, 0, 255};
    struct Case {
        const char* what;
        int outW, outH;
        float x0, y0, x1, y1;  // engine points, y up: (x0, y0) at the bottom-left corner
        float u0, v0, u1, v1;  // texture: (u0, v0) at the top-left corner
        Pixel tint;
        std::vector<std::vector<Pixel>> rows;  // the output, top row first
    };
    const Pixel white{255, 255, 255, 255};
    const Case cases[] = {
        {"plain", 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, white, {{A, B}, {C, D}}},
        {"texture mirrored", 2, 2, 0, 0, 2, 2, 1, 0, 0, 1, white, {{B, A}, {D, C}}},
        {"texture upside down", 2, 2, 0, 0, 2, 2, 0, 1, 1, 0, white, {{C, D}, {A, B}}},
        {"corners mirrored", 2, 2, 2, 0, 0, 2, 0, 0, 1, 1, white, {{B, A}, {D, C}}},
        {"corners upside down", 2, 2, 0, 2, 2, 0, 0, 0, 1, 1, white, {{C, D}, {A, B}}},
        {"mirrored twice", 2, 2, 2, 0, 0, 2, 1, 0, 0, 1, white, {{A, B}, {C, D}}},
        {"upside down twice", 2, 2, 0, 2, 2, 0, 0, 1, 1, 0, white, {{A, B}, {C, D}}},
        {"right half", 2, 2, 0, 0, 2, 2, 0.5f, 0, 1, 1, white, {{B, B}, {D, D}}},
        {"bottom half", 2, 2, 0, 0, 2, 2, 0, 0.5f, 1, 1, white, {{C, D}, {C, D}}},
        {"tinted", 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, {128, 64, 255, 255},
         {{{100, 0, 0, 255}, {0, 50, 0, 255}}, {{0, 0, 200, 255}, {100, 50, 200, 255}}}},
        {"faded", 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, {255, 255, 255, 128},
         {{{100, 0, 0, 255}, {0, 100, 0, 255}}, {{0, 0, 100, 255}, {100, 100, 100, 255}}}},
        {"doubled", 4, 4, 0, 0, 2, 2, 0, 0, 1, 1, white, {{A, A, B, B}, {A, A, B, B}, {C, C, D, D}, {C, C, D, D}}},
        {"tall output: bars above and below", 2, 6, 0, 0, 2, 2, 0, 0, 1, 1, white,
         {{_, _}, {_, _}, {A, B}, {C, D}, {_, _}, {_, _}}},
        {"wide output: bars left and right", 6, 2, 0, 0, 2, 2, 0, 0, 1, 1, white,
         {{_, _, A, B, _, _}, {_, _, C, D, _, _}}},
        {"upper-right quarter of the view", 4, 4, 1, 1, 2, 2, 0, 0, 0.5f, 0.5f, white,
         {{_, _, A, A}, {_, _, A, A}, {_, _, _, _}, {_, _, _, _}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = engine::SdlRenderer::createOffscreen(c.outW, c.outH);
        ASSERT_TRUE(r);
        auto* texture = new engine::Texture("t.png", solidImage(2, 2, {A, B, C, D}), false);
        const auto tint = [&](int i) { return std::uint8_t(c.tint[std::size_t(i)]); };
        Vertex q[4] = {{c.x0, c.y0, c.u0, c.v1, tint(0), tint(1), tint(2), tint(3)},
                       {c.x1, c.y0, c.u1, c.v1, tint(0), tint(1), tint(2), tint(3)},
                       {c.x1, c.y1, c.u1, c.v0, tint(0), tint(1), tint(2), tint(3)},
                       {c.x0, c.y1, c.u0, c.v0, tint(0), tint(1), tint(2), tint(3)}};
        r->beginFrame({2, 2});
        r->drawQuad(texture, q, BlendMode::Alpha);
        r->endFrame();
        Image out;
        ASSERT_TRUE(r->capture(out));
        ASSERT_EQ(out.width, c.outW);
        ASSERT_EQ(out.height, c.outH);
        for (int y = 0; y < c.outH; ++y) {
            std::vector<Pixel> row;
            for (int x = 0; x < c.outW; ++x) row.push_back(at(out, x, y));
            EXPECT_EQ(row, c.rows[std::size_t(y)]) << "row " << y;
        }
        texture->release();
    }
}

// A picture drawn additively (the hearts' glow) adds to what is under it, weighed by
// its alpha; drawn normally it covers it.
TEST(SdlRenderer, PicturesAddOrCoverByTheirBlendMode)
{
    const struct {
        BlendMode blend;
        std::uint8_t alpha;
        Pixel expected;
    } rows[] = {
        {BlendMode::Additive, 255, {255, 140, 60, 255}},
        {BlendMode::Additive, 128, {160, 100, 60, 255}},
        {BlendMode::Alpha, 255, {200, 80, 0, 255}},
        {BlendMode::Alpha, 128, {129, 69, 29, 255}},
    };
    for (const auto& row : rows) {
        auto r = engine::SdlRenderer::createOffscreen(2, 2);
        ASSERT_TRUE(r);
        auto* texture = new engine::Texture("glow.png", solidImage(1, 1, {{200, 80, 0, 255}}), false);
        r->beginFrame({2, 2});
        Vertex q[4];
        quad(q, 0, 0, 2, 2, 60, 60, 60);
        r->drawQuad(nullptr, q, BlendMode::Alpha);
        quad(q, 0, 0, 2, 2, 255, 255, 255, row.alpha);
        r->drawQuad(texture, q, row.blend);
        r->endFrame();
        Image out;
        ASSERT_TRUE(r->capture(out));
        EXPECT_EQ(at(out, 1, 1), row.expected) << (row.blend == BlendMode::Additive ? "additive " : "alpha ") << int(row.alpha);
        texture->release();
    }
}

// The frame asked for is read back as it is shown, that one only; a target of no
// size is no target; a preloaded picture can be taken back.
TEST(SdlRenderer, GrabsTheNextFrameOnlyAndRefusesEmptyTargets)
{
    for (const auto& [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 4}, {4, -2}})
        EXPECT_EQ(engine::SdlRenderer::createOffscreen(w, h), nullptr) << w << "x" << h;
    auto r = engine::SdlRenderer::createOffscreen(2, 2);
    ASSERT_TRUE(r);
    Image grabbed;
    r->grabNextFrame(&grabbed);
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    for (const Pixel& colour : {red, blue}) {
        r->beginFrame({2, 2});
        Vertex q[4];
        quad(q, 0, 0, 2, 2, std::uint8_t(colour[0]), std::uint8_t(colour[1]), std::uint8_t(colour[2]));
        r->drawQuad(nullptr, q, BlendMode::Alpha);
        r->endFrame();
    }
    ASSERT_EQ(grabbed.width, 2);
    ASSERT_EQ(grabbed.height, 2);
    EXPECT_EQ(at(grabbed, 1, 1), red) << "the frame after the ask, not a later one";
    Image now;
    ASSERT_TRUE(r->capture(now));
    EXPECT_EQ(at(now, 1, 1), blue);

    ASSERT_TRUE(r->preload("a.png", solidImage(1, 1, {red})));
    r->dropPreloaded("other.png");
    EXPECT_EQ(r->preloadedCount(), 1u);
    r->dropPreloaded("a.png");
    EXPECT_EQ(r->preloadedCount(), 0u);
    // A picture of that name drawn afterwards is its own upload.
    auto* texture = new engine::Texture("a.png", solidImage(1, 1, {blue}), false);
    Vertex q[4];
    quad(q, 0, 0, 2, 2, 255, 255, 255);
    r->beginFrame({2, 2});
    r->drawQuad(texture, q, BlendMode::Alpha);
    r->endFrame();
    ASSERT_TRUE(r->capture(now));
    EXPECT_EQ(at(now, 1, 1), blue);
    texture->release();
}

// A picture still on its way is counted, not drawn, frame by frame.
TEST(SdlRenderer, APendingPictureDrawsNothingAndIsCountedPerFrame)
{
    auto r = engine::SdlRenderer::createOffscreen(2, 2);
    ASSERT_TRUE(r);
    engine::Texture* pending = engine::Texture::pending("late.png", 2, 2);
    Vertex q[4];
    quad(q, 0, 0, 2, 2, 255, 255, 255);
    for (int frame = 0; frame < 2; ++frame) {
        r->beginFrame({2, 2});
        EXPECT_EQ(r->pendingQuads(), 0u);
        r->drawQuad(pending, q, BlendMode::Alpha);
        r->drawQuad(pending, q, BlendMode::Alpha);
        r->endFrame();
        EXPECT_EQ(r->pendingQuads(), 2u);
        EXPECT_EQ(r->textureCount(), 0u);
        Image out;
        ASSERT_TRUE(r->capture(out));
        EXPECT_EQ(at(out, 1, 1), (Pixel{0, 0, 0, 255}));
    }
    pending->fill(solidImage(2, 2, std::vector<Pixel>(4, Pixel{9, 8, 7, 255})), false);
    r->beginFrame({2, 2});
    r->drawQuad(pending, q, BlendMode::Alpha);
    r->endFrame();
    EXPECT_EQ(r->pendingQuads(), 0u);
    Image out;
    ASSERT_TRUE(r->capture(out));
    EXPECT_EQ(at(out, 1, 1), (Pixel{9, 8, 7, 255}));
    pending->release();
}

TEST(SdlImageDecoder, PngRoundTripKeepsStraightAlpha)
{
    engine::SdlImageDecoder decoder;
    const Image in = solidImage(2, 2, {{255, 0, 0, 255}, {10, 200, 30, 128}, {0, 0, 0, 0}, {1, 2, 3, 4}});
    const std::string path = ::testing::TempDir() + "roundtrip.png";
    ASSERT_TRUE(decoder.writePng(path, in));
    Image out;
    ASSERT_TRUE(decoder.decode(path, out));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.rgba, in.rgba);
    std::remove(path.c_str());
    EXPECT_FALSE(decoder.decode(path, out)) << "a missing file is a failure";
    // A full disk is a failure, with the reason left in errno; so is a picture with no pixels.
    errno = 0;
    EXPECT_FALSE(decoder.writePng("/dev/full", in));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(decoder.writePng(::testing::TempDir() + "no/such/folder.png", in));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(decoder.writePng(path, Image{}));
    EXPECT_FALSE(std::ifstream(path).good()) << "nothing written for no picture";
}

TEST(SdlImageDecoder, ReadsTheUncompressedPngWriter)
{
    // 200x100 RGBA is 80100 bytes of scanlines: more than one stored block.
    Image in;
    in.width = 200;
    in.height = 100;
    for (int i = 0; i < in.width * in.height * 4; ++i) in.rgba.push_back(static_cast<std::uint8_t>(i * 7 + i / 800));
    const std::string path = ::testing::TempDir() + "stored.png";
    ASSERT_TRUE(engine::writeUncompressedPng(path, in));
    engine::SdlImageDecoder decoder;
    Image out;
    ASSERT_TRUE(decoder.decode(path, out));
    EXPECT_EQ(out.width, 200);
    EXPECT_EQ(out.height, 100);
    EXPECT_EQ(out.rgba, in.rgba);
    std::remove(path.c_str());
    EXPECT_FALSE(engine::writeUncompressedPng(::testing::TempDir() + "no/such/folder.png", in));
    // Small enough to sit in the file's buffer: only the close finds the disk full.
    EXPECT_FALSE(engine::writeUncompressedPng("/dev/full", solidImage(1, 1, {{1, 2, 3, 4}})));
    EXPECT_FALSE(engine::writeUncompressedPng("/dev/full", in));
    // Empty, or pixels short of the size: no file at all.
    Image cut = in;
    cut.rgba.pop_back();
    for (const Image& bad : {Image{}, cut}) {
        EXPECT_FALSE(engine::writeUncompressedPng(path, bad));
        EXPECT_FALSE(std::ifstream(path).good());
    }
}

}  // namespace
