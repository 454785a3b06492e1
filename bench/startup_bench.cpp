// The in-process parts of start-up: reading the asset library, and drawing
// the first screen (the logo intro's first frame) with nothing cached.
#include <benchmark/benchmark.h>

#include "bench/cold_draws.h"
#include "bench/frame_stats.h"
#include "bench/scene.h"
#include "platform/library.h"

namespace {

void BM_LibraryLoad(benchmark::State& state) {
    bench::FrameTimes times;
    std::size_t symbols = 0;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        auto library = rt::Library::load(bench::assetsDir());
        times.add(bench::FrameTimes::Clock::now() - start);
        symbols = library->symbols().size();
    }
    times.report(state);
    state.counters["symbols"] = double(symbols);
}
BENCHMARK(BM_LibraryLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstScreenDraw(benchmark::State& state) {
    auto runtime = bench::makeRuntime();
    runtime->stage().addChild(runtime->library().instantiate("Main"));
    bench::Target target(1024, 600);
    // The very first draw of the process also pays the drawing libraries' one-time set-up.
    auto first = bench::FrameTimes::Clock::now();
    {
        rt::Renderer renderer;
        bench::drawStage(renderer, runtime->stage(), target);
    }
    double firstMs = std::chrono::duration<double, std::milli>(bench::FrameTimes::Clock::now() - first).count();
    bench::timeColdDraws(state, runtime->stage(), target);
    state.counters["first_in_process_ms"] = firstMs;
}
BENCHMARK(BM_FirstScreenDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
