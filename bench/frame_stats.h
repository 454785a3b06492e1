#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Per-iteration times, reported as median, 95th percentile and worst, in ms:
// a frame budget is about every frame, not about the mean.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::duration d) { ms_.push_back(std::chrono::duration<double, std::milli>(d).count()); }

    void report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        auto at = [&](double q) { return ms_[std::min(ms_.size() - 1, std::size_t(q * double(ms_.size())))]; };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p95_ms"] = at(0.95);
        state.counters["max_ms"] = ms_.back();
    }

private:
    std::vector<double> ms_;
};

}  // namespace bench
