/*
 * Turns a tier into its name by table index, checked first so that a cast value such as -1 or 11
 * cannot read outside the table.
 */
#include "framework/pools/pool_type.h"

const char* PoolTypeName(PoolType type) {
    static const char* const names[kPoolTypeCount] = {"Level_0", "Level_1", "Level_2", "Level_3",
                                                      "Level_4", "Level_5", "Level_6", "Level_7",
                                                      "Level_8", "Level_9", "Level_10"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kPoolTypeCount ? names[i] : "Level_?";
}
