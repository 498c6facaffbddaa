// The chip exchange's fixed tables: the seven sign-in gifts and the eleven
// chip tasks. Prizes are indexes of the prize catalogue (core/tables/prize_catalogue.h).
#pragma once

#include <array>

namespace chips {

struct GiftPiece {
    int prize;
    int amount;
};

// The sign-in gift of day 1 ... 7.
inline constexpr std::array<GiftPiece, 7> kGiftPieces = {
    GiftPiece{7, 10}, GiftPiece{1, 12}, GiftPiece{2, 15}, GiftPiece{3, 10},
    GiftPiece{4, 20}, GiftPiece{5, 12}, GiftPiece{6, 15}};
inline constexpr int kSignCycleDays = static_cast<int>(kGiftPieces.size());

// Chips paid by task 0 ... 10.
inline constexpr std::array<int, 11> kTaskAwardPieces = {5, 10, 10, 10, 10, 10, 10, 20, 20, 20, 30};
inline constexpr int kTaskCount = static_cast<int>(kTaskAwardPieces.size());

// Free chips by video: prizes 1 ... 6, one each a calendar day.
inline constexpr int kFreeChipPrizes = 6;

// Task i opens once the level passes this; its goal names the ladder row of the same number.
inline constexpr int TaskThreshold(int task) { return 10 + 4 * task; }
inline constexpr int TaskPrize(int task) { return (task + 1) % 9; }

}  // namespace chips
