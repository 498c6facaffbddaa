// The levels the game has. The level table, the green-coin table and the number
// pictures are sized for this range (a test checks the shipped tables against it);
// the save loader keeps `Level` inside it and a win on the last level replays it.
#pragma once

namespace LevelRange {

// A fresh record starts here; the HUD's target strip looks back to row Level - 4.
inline constexpr int kFirstLevel = 4;
// Windows look ahead of the level's own row (the HUD strip shows up to row Level + 1,
// the chip exchange row 50); three spare rows keep every look-up inside the ladder.
inline constexpr int kLadderLookahead = 3;
// The ladder ships with rows 0..99 (2 .. 1No).
inline constexpr int kLadderRows = 100;
inline constexpr int kLastLevel = kLadderRows - 1 - kLadderLookahead;
// The level reward window reads green-coin row Level - 5 once a level is won.
inline constexpr int kGreenCoinRows = kLastLevel - 5 + 1;

// `level` kept inside [kFirstLevel, kLastLevel].
constexpr int Clamp(int level) {
    return level < kFirstLevel ? kFirstLevel : (level > kLastLevel ? kLastLevel : level);
}

}  // namespace LevelRange
