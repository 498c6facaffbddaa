// The fixed-size summary of frame times against the sorted samples it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/frame_time_summary.h"

namespace {

// One shape of input. The generator is passed by reference, so each draw moves it on.
struct Spread {
    std::string name;
    std::function<float(std::mt19937&)> draw;
};

TEST(FrameTimeSummary, MedianP99AndMaxMatchTheSortedSamples) {
    const Spread spreads[] = {
        {"steady", [](std::mt19937&) { return 0.35f; }},
        {"uniform", [](std::mt19937& r) { return std::uniform_real_distribution<float>(0.2f, 4.0f)(r); }},
        // Mostly quick frames with rare long stalls, as a real run has.
        {"stalls",
         [](std::mt19937& r) {
             // About 400 of the 20001 samples are stalls and some 200 lie above the 99th
             // percentile, so p99 falls among the stalls while the median stays among the quick
             // frames.
             return std::bernoulli_distribution(0.02)(r) ? std::uniform_real_distribution<float>(20.0f, 400.0f)(r)
                                                          : std::lognormal_distribution<float>(-1.0f, 0.3f)(r);
         }},
        {"tiny and huge", [](std::mt19937& r) { return std::bernoulli_distribution(0.5)(r) ? 1e-5f : 2e5f; }},
    };
    for (const Spread& s : spreads) {
        // Seeded afresh for each spread, so a spread's samples do not depend on the ones before
        // it.
        std::mt19937 rng(7);
        eng::FrameTimeSummary summary;
        std::vector<float> all;
        for (int i = 0; i < 20001; ++i) {
            const float v = s.draw(rng);
            summary.add(v);
            all.push_back(v);
        }
        std::sort(all.begin(), all.end());
        // The count is odd, so index 10000 is the exact middle.
        const double median = all[all.size() / 2];
        // 20001 * 0.99 is 19800.99, cut to index 19800; the min keeps the index inside the vector.
        const double p99 = all[std::min(all.size() - 1, static_cast<size_t>(static_cast<double>(all.size()) * 0.99))];
        EXPECT_EQ(summary.count(), 20001) << s.name;
        // The maximum has to be exact, unlike the quantiles, even for samples beyond the bucket
        // range.
        EXPECT_DOUBLE_EQ(summary.maxMs(), all.back()) << s.name;
        // Half a 1 % bucket, or the clamp at the ends of the range.
        const auto close = [](double got, double want) {
            // For 2.0 this accepts about 1.988 to 2.012. A wanted 1e-5 accepts anything up to
            // 1e-3, and a wanted 2e5 anything from 1e5 up.
            return std::fabs(got - want) <= 0.006 * want || (want < 1e-3 && got <= 1e-3) || (want > 1e5 && got >= 1e5);
        };
        EXPECT_TRUE(close(summary.quantileMs(0.5), median)) << s.name << ": " << summary.quantileMs(0.5) << " vs " << median;
        EXPECT_TRUE(close(summary.quantileMs(0.99), p99)) << s.name << ": " << summary.quantileMs(0.99) << " vs " << p99;
    }
}

TEST(FrameTimeSummary, EmptyAndSingleSample) {
    eng::FrameTimeSummary summary;
    EXPECT_EQ(summary.quantileMs(0.5), 0.0);
    EXPECT_EQ(summary.maxMs(), 0.0);
    summary.add(2.5f);
    // One sample must come back exactly, not as the middle of its bucket.
    EXPECT_DOUBLE_EQ(summary.quantileMs(0.5), 2.5) << "never outside what was seen";
    EXPECT_DOUBLE_EQ(summary.quantileMs(0.99), 2.5);
    EXPECT_DOUBLE_EQ(summary.maxMs(), 2.5);
}

}  // namespace
