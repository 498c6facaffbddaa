/*
 * Hands the tracker its keys at every launch but starts it only if the saved preference exists;
 * the first StartTracking call writes that preference, so later launches start unaided.
 */
#include "services/attribution/earn_money_manager.h"

#include "engine/platform/prefs.h"
#include "services/analytics/ga_manager.h"
#include "services/attribution/attribution_tracker.h"
#include "services/attribution/earn_money_config.h"

namespace VornNative::EarnMoney {

void EarnMoneyManager::InitTracking() {
    AttributionTracker::Instance().Init(EarnMoneyConfig::DevKey(), EarnMoneyConfig::AppId());
    if (eng::Prefs::shared().hasKey(OvrantisTrackingKey)) StartTracking();
}

void EarnMoneyManager::StartTracking() {
    // While the flag is set, a repeat call ends here without a second StartSDK.
    if (hasTracking) return;
    AttributionTracker::Instance().StartSDK();
    hasTracking = true;
    eng::Prefs& prefs = eng::Prefs::shared();
    if (!prefs.hasKey(OvrantisTrackingKey)) prefs.setInt(OvrantisTrackingKey, 1);
}

void EarnMoneyManager::InitGA() { Analytics::GAManager::Init(); }

}  // namespace VornNative::EarnMoney
