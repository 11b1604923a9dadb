// Building the dress-up screen (both stages, 98 thumbnails) with the pictures already
// in the texture cache, and with a cold cache that decodes every picture again.
#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "platform/desktop/runner.h"
#include "wardrobe/make_up_layer.h"

namespace {

void prepare(float width, float height)
{
    static engine::SdlImageDecoder decoder;
    auto& cache = engine::TextureCache::instance();
    cache.setDecoder(&decoder);
    cache.setAssetRoot(desktop::defaultAssetRoot());
    auto* director = engine::Director::instance();
    director->setOpenGLView(engine::autoreleased(new engine::GLView("bench", {width, height}, {0, 0})));
    engine::AutoreleasePool::instance().drain();
    model = 1;
    MUSIC = 1;
}

// One screen: built, then released with its scene (it never runs).
void buildAndRelease()
{
    engine::Scene* scene = MakeUpLayer::createScene();
    scene->retain();
    engine::AutoreleasePool::instance().drain();
    benchmark::DoNotOptimize(scene);
    scene->release();
}

void BM_WardrobeBuildCached(benchmark::State& state)
{
    prepare(1080, 1920);
    buildAndRelease();  // warms the cache
    for (auto _ : state) buildAndRelease();
}
BENCHMARK(BM_WardrobeBuildCached)->Unit(benchmark::kMillisecond);

void BM_WardrobeBuildCold(benchmark::State& state)
{
    prepare(1080, 1920);
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureCache::instance().removeAll();
        state.ResumeTiming();
        buildAndRelease();
    }
}
BENCHMARK(BM_WardrobeBuildCold)->Unit(benchmark::kMillisecond);

}  // namespace
