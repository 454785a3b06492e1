#pragma once

#include <functional>
#include <memory>

#include "bench/frame_stats.h"
#include "bench/scene.h"
#include "platform/render/renderer.h"

namespace bench {

// Times one drawing of the stage per iteration with a new, empty renderer.
// Making and dropping the renderer, and `prepare` (given that renderer, run
// just before the timed drawing), are off the clock.
inline void timeColdDraws(benchmark::State& state, rt::Stage& stage, Target& target,
                          const std::function<void(rt::Renderer&)>& prepare = {}) {
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = std::make_unique<rt::Renderer>();
        if (prepare) prepare(*renderer);
        state.ResumeTiming();
        auto start = FrameTimes::Clock::now();
        drawStage(*renderer, stage, target);
        times.add(FrameTimes::Clock::now() - start);
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
    times.report(state);
}

}  // namespace bench
