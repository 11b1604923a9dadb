// Start-up to the first drawn title frame (launch, the title's build with its pictures
// decoded, one frame drawn by the software renderer), against a plain SDL program
// that loads the same pictures with IMG_Load and draws them once.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "screens/hello_world.h"

namespace {

// Argument: the decode threads (-1: the default, the cores less one).
void BM_StartToFirstTitleFrame(benchmark::State& state)
{
    if (state.range(0) >= 0) setenv("DRESSUP_DECODE_WORKERS", std::to_string(state.range(0)).c_str(), 1);
    for (auto _ : state) {
        auto renderer = engine::SdlRenderer::createOffscreen(768, 1024);
        if (!renderer) return state.SkipWithError("no software renderer");
        {
            bench::GameRun run({768, 1024});
            if (!run.started()) return state.SkipWithError("the game did not launch");
            run.useRenderer(renderer.get());
            run.frames(1);
            state.PauseTiming();
            run.useRenderer(nullptr);
        }
        renderer.reset();
        state.ResumeTiming();
    }
    unsetenv("DRESSUP_DECODE_WORKERS");
}
BENCHMARK(BM_StartToFirstTitleFrame)->ArgName("workers")->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSdlTitleFrame(benchmark::State& state)
{
    engine::SdlImageDecoder init;  // IMG_Init once, as any SDL_image program does
    const std::string root = shell::defaultAssetRoot();
    for (auto _ : state) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        std::vector<SDL_Texture*> textures;
        for (const std::string& name : HelloWorld::pictures()) {
            SDL_Surface* surface = IMG_Load((root + "/" + name).c_str());
            if (!surface) continue;
            textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
            SDL_FreeSurface(surface);
        }
        SDL_RenderClear(renderer);
        for (SDL_Texture* t : textures) {
            SDL_Rect at{0, 0, 0, 0};  // each picture once at its own size
            SDL_QueryTexture(t, nullptr, nullptr, &at.w, &at.h);
            SDL_RenderCopy(renderer, t, nullptr, &at);
        }
        SDL_RenderFlush(renderer);
        state.PauseTiming();
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawSdlTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
