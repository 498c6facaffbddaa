// The cube tier: names the cube pools and indexes the arena's per-tier data.
// A game-wide type, so it sits at global scope (also reachable as VornUtils::PoolType).
#pragma once

enum class PoolType : int {
    Level_0 = 0,
    Level_1 = 1,
    Level_2 = 2,
    Level_3 = 3,
    Level_4 = 4,
    Level_5 = 5,
    Level_6 = 6,
    Level_7 = 7,
    Level_8 = 8,
    Level_9 = 9,
    Level_10 = 10,
};

constexpr int kPoolTypeCount = 11;

// "Level_3" for PoolType::Level_3; "Level_?" for a value outside the tiers.
const char* PoolTypeName(PoolType type);

namespace VornUtils {
using ::PoolType;
using ::PoolTypeName;
}  // namespace VornUtils
