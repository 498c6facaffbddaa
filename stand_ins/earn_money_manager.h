// Install attribution. This version keeps the per-player flag and the per-run start
// (so a second start does nothing) and records the calls; the attribution backend
// and the second analytics service come with their own issue.
#pragma once

#include "framework/singletons/singleton.h"
#include "services/attribution/iearn_money.h"

namespace VornNative::EarnMoney {

class EarnMoneyManager : public IEarnMoney, public VornUtils::Singleton<EarnMoneyManager> {
public:
    // Preference key present once tracking was started for this player.
    static constexpr const char* OvrantisTrackingKey = "OvrantisHasTracking";

    bool hasTracking = false;  // started in this run

    void InitTracking() override;
    void StartTracking() override;
    void InitGA() override;
};

}  // namespace VornNative::EarnMoney
