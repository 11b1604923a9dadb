// A long dress-up session: one frame after N dress picks, each pick a burst of hearts
// that ends and stays in the scene. Finished bursts should cost (next to) nothing, so
// the frame after 8000 picks should be close to the frame after 10.
#include <chrono>

#include "bench/bench_support.h"
#include "engine/core/engine.h"

namespace {

void tap(bench::GameRun& run, float x, float y)
{
    auto* director = engine::Director::instance();
    director->handleTouch(engine::TouchPhase::Began, 0, {x, y});
    run.frames(1);
    director->handleTouch(engine::TouchPhase::Ended, 0, {x, y});
    run.frames(1);
}

void BM_FrameAfterDressPicks(benchmark::State& state)
{
    bench::GameRun run({768, 1024}, "dressup");
    if (!run.started()) return state.SkipWithError("the game did not launch");
    run.frames(2);
    tap(run, 230, 894);  // the dress category
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < state.range(0); ++i) tap(run, 715, 464);  // dress 2
    const std::chrono::duration<double> picking = std::chrono::steady_clock::now() - start;
    run.frames(120);  // every burst has ended
    const auto quads = run.nullRenderer().quads();
    for (auto _ : state) run.frames(1);
    state.counters["quads/frame"] = double(run.nullRenderer().quads() - quads) / double(state.iterations());
    state.counters["picking_s"] = picking.count();
    state.counters["emitters_advanced"] = double(engine::Engine::current().run.particles.size());
}
BENCHMARK(BM_FrameAfterDressPicks)->ArgName("picks")->Arg(10)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
