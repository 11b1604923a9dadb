#pragma once
// Shared set-up for the benchmarks: a game started as on a device (headless view,
// recording audio, host table), and a screen-build helper for cached/cold pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/session.h"

namespace bench {

// The game launched on a headless view of `size`; frames run through the director
// with whatever renderer is installed (a NullRenderer at first).
class GameRun {
public:
    explicit GameRun(const engine::Size& size, const std::string& start = "title")
    {
        shell::RunnerOptions options;
        options.headless = true;
        options.size = size;
        options.start = start;
        session_ = std::make_unique<shell::Session>(
            options, nullptr, &audio_, engine::host::TableBackend::Handler{}, engine::host::TableBackend::Handler{},
            [size](const std::string& name) { return new engine::GLView(name, size, {0, 0}); });
        engine::Director::instance()->setRenderer(&null_);
        started_ = session_->start();
    }
    ~GameRun() { session_.reset(); }

    [[nodiscard]] bool started() const { return started_; }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::instance()->mainLoop(float(1.0 / 60.0));
    }
    void useRenderer(engine::Renderer* renderer)
    {
        engine::Director::instance()->setRenderer(renderer ? renderer : &null_);
    }
    [[nodiscard]] const engine::NullRenderer& nullRenderer() const { return null_; }

private:
    engine::RecordingAudioPlayer audio_;
    engine::NullRenderer null_;
    std::unique_ptr<shell::Session> session_;
    bool started_ = false;
};

// Builds a screen's scene and releases it again without running it. `cold` empties
// the texture cache first (outside the timing), so every picture is decoded again.
template <class CreateScene>
void buildScreen(benchmark::State& state, CreateScene createScene, bool cold)
{
    auto once = [&] {
        engine::Scene* scene = createScene();
        scene->retain();
        engine::AutoreleasePool::instance().drain();
        benchmark::DoNotOptimize(scene);
        scene->release();
    };
    if (!cold) once();  // warm the cache
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::TextureCache::instance().removeAll();
            state.ResumeTiming();
        }
        once();
    }
}

}  // namespace bench
