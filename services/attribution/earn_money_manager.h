// Install attribution: initialised at every launch, started only for players
// who progressed far enough (decided by the level flow), and from then on at
// every launch. The per-player flag is the preference "OvrantisHasTracking".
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
