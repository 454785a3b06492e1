// Full redraws of the busiest screen, as the desktop backend draws a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/cold_draws.h"
#include "bench/frame_stats.h"
#include "bench/scene.h"

namespace {

// Writes the target to $CAKE_BENCH_PICTURES/name.png, to look at.
void keepPicture(const bench::Target& target, const std::string& name) {
    const char* dir = std::getenv("CAKE_BENCH_PICTURES");
    if (dir && *dir) cairo_surface_write_to_png(target.surface, (std::string(dir) + "/" + name + ".png").c_str());
}

// Cache warm: everything on screen was drawn once before.
void BM_FullRedraw(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto runtime = bench::makeRuntime();
    bench::showLevelThreeStep(*runtime, bench::kBusiestStep);
    rt::Renderer renderer;
    bench::Target target(width, height);
    bench::drawStage(renderer, runtime->stage(), target);
    keepPicture(target, "redraw-" + std::to_string(width) + "x" + std::to_string(height));

    const std::size_t rastersBefore = renderer.rasterisations();
    bench::FrameTimes times;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        bench::drawStage(renderer, runtime->stage(), target);
        times.add(bench::FrameTimes::Clock::now() - start);
    }
    times.report(state);
    // Above zero means the raster cache cannot hold one screen: SVG work every frame.
    state.counters["svg_renders_per_frame"] =
        double(renderer.rasterisations() - rastersBefore) / double(state.iterations());
    state.counters["cache_MB"] = double(renderer.cachedBytes()) / (1 << 20);
}
BENCHMARK(BM_FullRedraw)->Args({1024, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame after Next: the new step's pieces and texts are rasterised for the
// first time, the rest is cached.
void BM_NextStepRedraw(benchmark::State& state) {
    auto runtime = bench::makeRuntime();
    auto sequence = bench::showLevelThreeStep(*runtime, bench::kBusiestStep - 1);
    bench::Target target(int(state.range(0)), int(state.range(1)));
    bench::timeColdDraws(state, runtime->stage(), target, [&](rt::Renderer& renderer) {
        sequence->gotoAndStop(bench::kBusiestStep - 1);
        bench::drawStage(renderer, runtime->stage(), target);
        sequence->gotoAndStop(bench::kBusiestStep);
    });
}
BENCHMARK(BM_NextStepRedraw)->Args({1024, 600})->Unit(benchmark::kMillisecond)->UseRealTime();

// A screen never seen before: every SVG rasterised.
void BM_ColdRedraw(benchmark::State& state) {
    auto runtime = bench::makeRuntime();
    bench::showLevelThreeStep(*runtime, bench::kBusiestStep);
    bench::Target target(int(state.range(0)), int(state.range(1)));
    {
        rt::Renderer warmUp;  // the drawing libraries set themselves up once per process, not per screen
        bench::drawStage(warmUp, runtime->stage(), target);
    }
    bench::timeColdDraws(state, runtime->stage(), target);
}
BENCHMARK(BM_ColdRedraw)->Args({1024, 600})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
