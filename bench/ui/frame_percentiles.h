// Per-frame times of a benchmark loop, reported as the median and 99th
// percentile in microseconds beside the loop's mean (one frame per iteration).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace cmbench {

class FramePercentiles {
public:
    void begin() { start_ = Clock::now(); }
    void end() { us_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start_).count()); }
    void report(benchmark::State& state) {
        if (us_.empty()) return;
        std::sort(us_.begin(), us_.end());
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
    }

private:
    using Clock = std::chrono::steady_clock;
    double at(double q) const { return us_[std::min(us_.size() - 1, static_cast<size_t>(q * static_cast<double>(us_.size())))]; }
    Clock::time_point start_;
    std::vector<double> us_;
};

}  // namespace cmbench
