// The benchmarks' main: one engine around them all for the suites that drive the
// engine directly; a game run nests its own session's engine inside it.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

int main(int argc, char** argv)
{
    engine::Services services;
    services.logOutput = nullptr;
    const engine::Engine outer(std::move(services));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
