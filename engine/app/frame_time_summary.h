// Frame times of a run, summarised in a fixed amount of memory: a histogram of
// buckets 1 % wide from 1 microsecond to 100 seconds (values outside land in the
// end buckets). A run of any length keeps the same ~15 KB; quantiles come out
// within half a bucket (0.5 %) of the sorted samples' value, the maximum exactly.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

class FrameTimeSummary {
public:
    void add(float ms);
    void clear();

    long long count() const { return count_; }
    double maxMs() const { return count_ ? max_ : 0.0; }
    // The value at rank min(n - 1, floor(n * q)) of the samples in ascending
    // order (q = 0.5: the median as index n / 2), to the bucket's resolution.
    double quantileMs(double q) const;

private:
    static constexpr double kLowestMs = 1e-3;
    static constexpr double kHighestMs = 1e5;
    static constexpr double kBucketRatio = 1.01;
    // ln(1e8) / ln(1.01) = 1851.3: buckets inside the range, then one below, one above.
    static constexpr int kInside = 1852;
    static constexpr int kBuckets = kInside + 2;

    static int bucketOf(double ms);
    static double middleOf(int bucket);

    std::array<std::uint64_t, kBuckets> counts_{};
    long long count_ = 0;
    double min_ = 0, max_ = 0;
};

}  // namespace eng
