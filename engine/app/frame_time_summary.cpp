/*
 * Counts frame times in logarithmic buckets and answers quantile queries from those counts. A
 * query walks the buckets upward until the wanted rank is passed, then converts that bucket back
 * to milliseconds. The exact minimum and maximum, kept alongside, bound the answer.
 */
#include "engine/app/frame_time_summary.h"

#include <algorithm>
#include <cmath>

namespace eng {

int FrameTimeSummary::bucketOf(double ms) {
    if (!(ms >= kLowestMs)) return 0;  // also NaN
    if (ms >= kHighestMs) return kBuckets - 1;
    // 1 ms gives ln(1000) / ln(1.01) = 694.2, hence bucket 695, whose middle is about 1.003 ms.
    const int inside = static_cast<int>(std::floor(std::log(ms / kLowestMs) / std::log(kBucketRatio)));
    return 1 + std::clamp(inside, 0, kInside - 1);
}

double FrameTimeSummary::middleOf(int bucket) {
    if (bucket <= 0) return kLowestMs;
    if (bucket >= kBuckets - 1) return kHighestMs;
    return kLowestMs * std::pow(kBucketRatio, static_cast<double>(bucket - 1) + 0.5);
}

void FrameTimeSummary::add(float ms) {
    // Non-finite and negative times count as 0, so one bad sample cannot spoil min_ and max_.
    const double v = std::isfinite(ms) && ms > 0.0f ? static_cast<double>(ms) : 0.0;
    ++counts_[static_cast<size_t>(bucketOf(v))];
    if (count_ == 0) {
        min_ = max_ = v;
    } else {
        min_ = std::min(min_, v);
        max_ = std::max(max_, v);
    }
    ++count_;
}

void FrameTimeSummary::clear() { *this = FrameTimeSummary(); }

double FrameTimeSummary::quantileMs(double q) const {
    if (count_ == 0) return 0.0;
    // At q = 1 the product equals count_; the min brings the rank back to the last sample.
    const long long rank =
        std::min(count_ - 1, static_cast<long long>(static_cast<double>(count_) * std::clamp(q, 0.0, 1.0)));
    long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += static_cast<long long>(counts_[static_cast<size_t>(b)]);
        // The bucket's middle, but never outside what was seen.
        if (seen > rank) return std::clamp(middleOf(b), min_, max_);
    }
    return max_;
}

}  // namespace eng
