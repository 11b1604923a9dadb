// What the same-bits-everywhere code costs: the engine's sine and cosine against the C
// library's (double, and the float calls the particles used before), and the integer
// blend of the screenshot target against SDL's own blitter for the same copy.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/trig.h"
#include "engine/render/pixel_blend.h"

namespace {

// About four turns across both signs: from -720 up to -720 + 4095 * 0.3517 = 720.2, so range
// reduction is exercised too.
std::vector<double> angles()
{
    std::vector<double> out;
    for (int i = 0; i < 4096; ++i) out.push_back(-720.0 + i * 0.3517);  // degrees, off the right angles
    return out;
}

void BM_SinCosEngine(benchmark::State& state)
{
    // Built before the loop, so filling the vector is not timed.
    const std::vector<double> a = angles();
    for (auto _ : state) {
        double sum = 0;
        for (double d : a) {
            double s = 0, c = 0;
            engine::sinCosDegrees(d, s, c);
            sum += s + c;
        }
        // Gives the sum a use; without it the compiler could drop the whole inner loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(a.size()));
}
BENCHMARK(BM_SinCosEngine);

void BM_SinCosLibrary(benchmark::State& state)
{
    const std::vector<double> a = angles();
    for (auto _ : state) {
        double sum = 0;
        for (double d : a) {
            // Reduced while still in degrees, where fmod is exact and keeps the sign: -400 becomes
            // -40, then radians.
            const double r = std::fmod(d, 360.0) * M_PI / 180.0;
            sum += std::sin(r) + std::cos(r);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(a.size()));
}
BENCHMARK(BM_SinCosLibrary);

void BM_SinCosLibraryFloat(benchmark::State& state)
{
    std::vector<float> a;
    // Converted ahead of the loop and without fmod, so this times only the float overloads of sin
    // and cos, on radians up to about 12.57.
    for (double d : angles()) a.push_back(float(d) * float(M_PI / 180.0));
    for (auto _ : state) {
        float sum = 0;
        for (float r : a) sum += std::sin(r) + std::cos(r);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(a.size()));
}
BENCHMARK(BM_SinCosLibraryFloat);

// A 256x256 picture with soft edges, copied with alpha blending onto 768x1024.
engine::Image softPicture()
{
    engine::Image img;
    img.width = img.height = 256;
    // Alpha x ^ y takes each value 0..255 once per row (x = 3, y = 5 gives 6), so nearly all
    // pixels are partly transparent.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) img.rgba.insert(img.rgba.end(), {std::uint8_t(x), std::uint8_t(y), 200, std::uint8_t(x ^ y)});
    return img;
}

void BM_BlendEngine(benchmark::State& state)
{
    const engine::Image src = softPicture();
    std::vector<std::uint8_t> target(768 * 1024 * 4, 128);
    engine::PixelTarget t{target.data(), 768, 1024, 768 * 4};
    for (auto _ : state) {
        // The destination lies wholly inside the target (100 + 256 = 356), so nothing is clipped
        // and each pass covers the 65536 pixels counted below. The target is not refilled, so
        // later passes blend over earlier results.
        engine::blendCopy(src, {0, 0, 256, 256}, t, {100, 100, 256, 256}, {0, 0, 768, 1024}, false, false, {},
                          engine::BlendMode::Alpha);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_BlendEngine)->Unit(benchmark::kMicrosecond);

void BM_BlendSdl(benchmark::State& state)
{
    engine::Image src = softPicture();
    // The surface borrows src's pixels instead of copying them, so src must outlive it. RGBA32
    // means R, G, B, A in byte order on any endianness.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.rgba.data(), 256, 256, 32, 256 * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    if (!from || !to) return state.SkipWithError("no SDL surfaces");
    // Same starting bytes as the engine's target, alpha included.
    SDL_FillRect(to, nullptr, SDL_MapRGBA(to->format, 128, 128, 128, 128));
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        // Rebuilt each pass because SDL_BlitSurface writes the clipped rectangle back into it.
        SDL_Rect dst{100, 100, 256, 256};
        SDL_BlitSurface(from, nullptr, to, &dst);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}
BENCHMARK(BM_BlendSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
