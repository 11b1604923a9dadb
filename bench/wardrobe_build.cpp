// Building the dress-up screen (both stages, 98 thumbnails) with the pictures already
// in the texture cache, and with a cold cache that decodes every picture again.
#include "app/globals.h"
#include "bench/bench_support.h"
#include "wardrobe/make_up_layer.h"

namespace {

void wardrobeBuild(benchmark::State& state, bool cold)
{
    bench::GameRun game({1080, 1920});
    if (!game.started()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    model = 1;
    // A screen that failed to build would be an empty scene, and very fast.
    engine::Scene* probe = MakeUpLayer::createScene();
    probe->retain();
    const bool built = probe->children().size() == 1 && probe->children()[0]->children().size() > 100;
    probe->release();
    engine::AutoreleasePool::instance().drain();
    if (!built) {
        state.SkipWithError("the dress-up screen did not build");
        return;
    }
    bench::buildScreen(state, &MakeUpLayer::createScene, cold);
}

void BM_WardrobeBuildCached(benchmark::State& state) { wardrobeBuild(state, false); }
void BM_WardrobeBuildCold(benchmark::State& state) { wardrobeBuild(state, true); }

BENCHMARK(BM_WardrobeBuildCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WardrobeBuildCold)->Unit(benchmark::kMillisecond);

}  // namespace
