/*
 * Turns a drawn number into a wheel segment and a segment into its chip prize.
 */
#include "ui/rewards/wheel/prize_draw.h"

namespace wheel {

int SegmentFor(std::span<const int> weights, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With kWeightsAtCreation, r = 85 passes segment 0 (sum 80) and stops at segment 1 (sum
        // 599).
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

int FullRecordSegment(int coin) { return coin == 0 ? kEmptySegment : kLastChipSegment; }

int ChipPrizeOf(int segment) {
    static constexpr std::array<int, kSegments> kPrize{1, -1, 2, 3, -1, 4, 5, 6};
    if (segment < 0 || segment >= kSegments) return -1;
    return kPrize[static_cast<std::size_t>(segment)];
}

}  // namespace wheel
