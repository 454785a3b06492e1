// A frame during a drag: the pointer moves a piece over the cake, the stage
// redraws what changed as the window does. Window input and the present
// itself are measured whole-process.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/frame_stats.h"
#include "bench/scene.h"
#include "platform/desktop/window_painter.h"

namespace {

void BM_DragFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto runtime = bench::makeRuntime();
    auto sequence = bench::showLevelThreeStep(*runtime, bench::kBusiestStep);
    rt::Stage& stage = runtime->stage();
    auto piece = sequence->get("FFFC05");
    rt::Rect box = piece->boundsInRoot();
    const rt::Point grab{box.x + box.width / 2, box.y + box.height / 2};
    stage.pointerMove(grab);
    piece->startDrag();

    rt::Renderer renderer;
    bench::Target target(width, height);
    rt::desktop::WindowPainter painter(renderer);
    cairo_t* cr = cairo_create(target.surface);
    painter.paint(cr, width, height, stage, stage.takeDamage(), true);

    // The piece travels from the panel to the cake and back, in small steps
    // as mouse motion arrives; every spot on the way is drawn warm after the first lap.
    const int kSteps = 64;
    int step = 0;
    int drawn = 0;
    bench::FrameTimes times;
    for (auto _ : state) {
        double t = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(step++ % kSteps) / kSteps);
        rt::Point p{grab.x + (400 - grab.x) * t, grab.y + (330 - grab.y) * t};
        auto start = bench::FrameTimes::Clock::now();
        stage.pointerMove(p);
        benchmark::DoNotOptimize(stage.handCursorAt(stage.pointer()));
        if (rt::Damage damage = stage.takeDamage(); damage.any()) {
            painter.paint(cr, width, height, stage, damage, false);
            cairo_surface_flush(target.surface);
            ++drawn;
        }
        times.add(bench::FrameTimes::Clock::now() - start);
    }
    times.report(state);
    state.counters["drawn_fraction"] = double(drawn) / double(state.iterations());
    piece->stopDrag();
    cairo_destroy(cr);
}
BENCHMARK(BM_DragFrame)->Args({1024, 600})->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
