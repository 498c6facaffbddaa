/*
 * Records the attribution calls and keeps the saved preference, so a start in one run makes
 * InitTracking start again at the next launch.
 */
#include "stand_ins/earn_money_manager.h"

#include "stand_ins/stub_calls.h"
#include "engine/base/log.h"
#include "engine/platform/prefs.h"

namespace VornNative::EarnMoney {

void EarnMoneyManager::InitTracking() {
    StubCalls::Add("EarnMoneyManager.InitTracking");
    if (eng::Prefs::shared().hasKey(OvrantisTrackingKey)) StartTracking();
}

void EarnMoneyManager::StartTracking() {
    // The check precedes the recording, so two calls in one run leave one StartTracking entry.
    if (hasTracking) return;
    StubCalls::Add("EarnMoneyManager.StartTracking");
    eng::log::info("EarnMoneyManager", "install attribution started");
    hasTracking = true;
    eng::Prefs& prefs = eng::Prefs::shared();
    if (!prefs.hasKey(OvrantisTrackingKey)) prefs.setInt(OvrantisTrackingKey, 1);
}

void EarnMoneyManager::InitGA() { StubCalls::Add("EarnMoneyManager.InitGA"); }

}  // namespace VornNative::EarnMoney
