// The picture of the finished three-tier cake: a new bitmap of the sequence
// clip at its finishing frame, drawn and encoded, as the save button does it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/frame_stats.h"
#include "bench/scene.h"
#include "platform/render/bitmap.h"
#include "platform/render/png_codec.h"

namespace {

rt::Bitmap pictureOf(const rt::DisplayObject& sequence) {
    rt::Bitmap picture(int(std::floor(sequence.width())), int(std::floor(sequence.height())));
    picture.draw(sequence);
    return picture;
}

struct Fixture {
    std::unique_ptr<rt::Runtime> runtime = bench::makeRuntime();
    std::shared_ptr<rt::Clip> sequence = bench::finishedCake(*runtime);
    Fixture() {
        // By the time a player saves, screens have been drawn: the one-time library set-up is behind.
        auto png = pictureOf(*sequence).encodePng();
        if (const char* dir = std::getenv("CAKE_BENCH_PICTURES"); dir && *dir)
            std::ofstream(std::string(dir) + "/picture.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

void BM_Picture(benchmark::State& state) {
    Fixture f;
    bench::FrameTimes times;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        auto png = pictureOf(*f.sequence).encodePng();
        times.add(bench::FrameTimes::Clock::now() - start);
        bytes = png.size();
    }
    times.report(state);
    state.counters["png_KB"] = double(bytes) / 1024;
    state.counters["width"] = std::floor(f.sequence->width());
    state.counters["height"] = std::floor(f.sequence->height());
}
BENCHMARK(BM_Picture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves apart, to see which one to work on.
void BM_PictureDrawOnly(benchmark::State& state) {
    Fixture f;
    bench::FrameTimes times;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        auto picture = pictureOf(*f.sequence);
        times.add(bench::FrameTimes::Clock::now() - start);
        benchmark::DoNotOptimize(picture.width());
    }
    times.report(state);
}
BENCHMARK(BM_PictureDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PictureEncodeOnly(benchmark::State& state) {
    Fixture f;
    rt::Bitmap picture = pictureOf(*f.sequence);
    bench::FrameTimes times;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        auto png = picture.encodePng();
        times.add(bench::FrameTimes::Clock::now() - start);
        benchmark::DoNotOptimize(png.data());
    }
    times.report(state);
}
BENCHMARK(BM_PictureEncodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the picture would cost if it were drawn through a renderer that lives
// as long as the game (the screen's, or one kept for pictures): rasters
// and parsed SVGs warm, or only the parsed SVGs (a cache too small to keep rasters).
void BM_PictureWithLongLivedRenderer(benchmark::State& state) {
    Fixture f;
    const bool rastersKept = state.range(0) != 0;
    rt::Renderer renderer(rastersKept ? (64u << 20) : 0);
    const int width = int(std::floor(f.sequence->width())), height = int(std::floor(f.sequence->height()));
    auto once = [&] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        renderer.draw(cr, *f.sequence, rt::Transform{});
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        auto png = rt::png::encode(cairo_image_surface_get_data(surface), width, height,
                                   cairo_image_surface_get_stride(surface));
        cairo_surface_destroy(surface);
        return png;
    };
    once();
    bench::FrameTimes times;
    for (auto _ : state) {
        auto start = bench::FrameTimes::Clock::now();
        auto png = once();
        times.add(bench::FrameTimes::Clock::now() - start);
        benchmark::DoNotOptimize(png.data());
    }
    times.report(state);
}
BENCHMARK(BM_PictureWithLongLivedRenderer)
    ->ArgName("rasters_kept")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
