// Decoding every picture of assets/: the engine's decoder (libpng straight into the
// RGBA buffer) against SDL_image's own IMG_Load of the same files, on one thread; and
// the texture cache filling up with the pictures decoded ahead on its workers, against
// all of them decoded on the spot.
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/sdl/sdl_image_decoder.h"

namespace {

const std::vector<std::string>& pictures()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        if (DIR* dir = opendir(shell::defaultAssetRoot())) {
            while (dirent* e = readdir(dir)) {
                const std::string name = e->d_name;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) out.push_back(name);
            }
            closedir(dir);
        }
        return out;
    }();
    return list;
}

std::string pathOf(const std::string& name) { return std::string(shell::defaultAssetRoot()) + "/" + name; }

void perPicture(benchmark::State& state)
{
    state.counters["pictures"] = double(pictures().size());
    state.counters["per picture"] =
        benchmark::Counter(double(pictures().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// Argument `kept`: 1 keeps every picture until the pass ends, as the texture cache
// does (each decode lands in fresh memory); 0 frees each at once, so the allocator
// hands the same memory back for the next.
void BM_DecodeEngine(benchmark::State& state)
{
    engine::SdlImageDecoder decoder;
    const bool kept = state.range(0) != 0;
    std::vector<engine::Image> held;
    for (auto _ : state) {
        for (const std::string& name : pictures()) {
            engine::Image image;
            if (!decoder.decode(pathOf(name), image)) return state.SkipWithError(name.c_str());
            benchmark::DoNotOptimize(image.rgba.data());
            if (kept) held.push_back(std::move(image));
        }
        state.PauseTiming();
        held.clear();
        state.ResumeTiming();
    }
    perPicture(state);
}
BENCHMARK(BM_DecodeEngine)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DecodeImgLoad(benchmark::State& state)
{
    engine::SdlImageDecoder init;  // IMG_Init, as the engine's decoder does once
    const bool kept = state.range(0) != 0;
    std::vector<SDL_Surface*> held;
    for (auto _ : state) {
        for (const std::string& name : pictures()) {
            SDL_Surface* surface = IMG_Load(pathOf(name).c_str());
            if (!surface) return state.SkipWithError(name.c_str());
            benchmark::DoNotOptimize(surface->pixels);
            if (kept) held.push_back(surface);
            else SDL_FreeSurface(surface);
        }
        state.PauseTiming();
        for (SDL_Surface* s : held) SDL_FreeSurface(s);
        held.clear();
        state.ResumeTiming();
    }
    perPicture(state);
}
BENCHMARK(BM_DecodeImgLoad)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Every picture asked for after a prefetch of all of them (workers: the argument; 0
// decodes each on the spot). Wall time: what the frame loop would wait.
void BM_CacheFill(benchmark::State& state)
{
    bench::GameRun run({768, 1024});
    if (!run.started()) return state.SkipWithError("the game did not launch");
    auto& cache = engine::TextureCache::instance();
    cache.setDecodeWorkers(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        cache.removeAll();
        state.ResumeTiming();
        cache.prefetch(pictures());
        for (const std::string& name : pictures()) benchmark::DoNotOptimize(cache.addImage(name));
    }
    cache.removeAll();
    state.counters["workers"] = double(cache.decodeWorkers());
}
BENCHMARK(BM_CacheFill)->ArgName("workers")->Arg(0)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
