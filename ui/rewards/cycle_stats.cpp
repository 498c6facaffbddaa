#include "ui/rewards/cycle_stats.h"

#include "engine/base/reset.h"

namespace rewards {

void CycleStats::LevelRewardPaid() {
    ++levelRewards;
    if (lastPaidWin_ == levelsWon) ++levelRewardsRepeated;
    lastPaidWin_ = levelsWon;
}

CycleStats& CycleStats::Get() {
    static CycleStats stats;
    static const bool registered = (eng::registerReset(&stats, [] { stats = CycleStats{}; }), true);
    (void)registered;
    return stats;
}

}  // namespace rewards
