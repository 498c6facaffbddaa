// The prize wheel's draw: a number r from 0 to 999 against the segments'
// weights out of 1000, walked as a running sum; and the rule of a full
// record, under which every spin lands on nothing or the last chip prize.
#pragma once

#include <array>
#include <span>

namespace wheel {

inline constexpr int kSegments = 8;
inline constexpr int kDrawRange = 1000;  // r is drawn from 0 .. kDrawRange - 1
inline constexpr int kCoinSegment = 1;
inline constexpr int kEmptySegment = 4;
inline constexpr int kLastChipSegment = 7;
inline constexpr std::array<int, kSegments> kWeightsAtCreation{80, 519, 80, 80, 1, 80, 80, 80};

// The first segment whose running sum of weights exceeds r; segment 0 when none does.
int SegmentFor(std::span<const int> weights, int r);

// With a full record: the empty segment when coin is 0, the last chip segment otherwise.
int FullRecordSegment(int coin);

// The prize number a chip segment pays (1 .. 6); -1 for the coin and the empty segment.
int ChipPrizeOf(int segment);

}  // namespace wheel
