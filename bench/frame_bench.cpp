// One frame of the title screen (actions, particles, drawing), with the NullRenderer of
// the headless runs and with the software SDL renderer of the screenshots; building the
// title and selection screens; a whole headless script run in-process.
#include <sstream>

#include "bench/bench_support.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "screens/hello_world.h"
#include "screens/selection.h"

namespace {

void BM_TitleFrameNull(benchmark::State& state)
{
    bench::GameRun run({768, 1024});
    if (!run.started()) return state.SkipWithError("the game did not launch");
    run.frames(30);
    for (auto _ : state) run.frames(1);
    state.counters["quads/frame"] =
        benchmark::Counter(double(run.nullRenderer().quads()) / double(state.iterations() + 30));
}
BENCHMARK(BM_TitleFrameNull)->Unit(benchmark::kMicrosecond);

void BM_TitleFrameSoftware(benchmark::State& state)
{
    const auto w = int(state.range(0)), h = int(state.range(1));
    bench::GameRun run({float(w), float(h)});
    if (!run.started()) return state.SkipWithError("the game did not launch");
    auto renderer = engine::SdlRenderer::createOffscreen(w, h);
    if (!renderer) return state.SkipWithError("no software renderer");
    run.useRenderer(renderer.get());
    run.frames(30);
    for (auto _ : state) run.frames(1);
    run.useRenderer(nullptr);
}
BENCHMARK(BM_TitleFrameSoftware)->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_TitleBuild(benchmark::State& state)
{
    bench::GameRun run({1080, 1920});
    bench::buildScreen(state, [] { return HelloWorld::createScene(); }, state.range(0) != 0);
}
BENCHMARK(BM_TitleBuild)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectionBuild(benchmark::State& state)
{
    bench::GameRun run({1080, 1920});
    bench::buildScreen(state, [] { return Selection::createScene(); }, state.range(0) != 0);
}
BENCHMARK(BM_SelectionBuild)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The runner as the scenario tests use it: start-up, 120 frames, a dump.
void BM_HeadlessScript(benchmark::State& state)
{
    shell::RunnerOptions options;
    options.headless = true;
    options.tracePath = "/dev/null";
    for (auto _ : state) {
        std::istringstream script("frames 120\ndump -\n");
        std::ostringstream err;
        if (shell::runHeadless(options, script, err) != 0) return state.SkipWithError(err.str().c_str());
    }
}
BENCHMARK(BM_HeadlessScript)->Unit(benchmark::kMillisecond);

}  // namespace
