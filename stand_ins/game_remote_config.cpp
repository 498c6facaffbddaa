/*
 * Holds the three values and puts them back to their defaults when the registered reset runs; Init
 * records its call and leaves them alone.
 */
#include "stand_ins/game_remote_config.h"

#include "stand_ins/stub_calls.h"
#include "engine/base/reset.h"

namespace VornNative::RemoteConfig {

// Defined here, not inline, so that reading them links this file and its reset.
int GameRemoteConfig::level_start_tracking = 0;
int GameRemoteConfig::interstitial_interval = 30;
int GameRemoteConfig::cube_upgrade_tracking = 5;

namespace {
// Initialising this constant performs the registration; the comma expression then yields true.
const bool kResetRegistered =
    (eng::registerReset(&GameRemoteConfig::level_start_tracking, [] { GameRemoteConfig::RestoreDefaults(); }), true);
}

const std::map<std::string, long long>& GameRemoteConfig::DefaultValues() {
    // These numbers repeat the initial values above, so change both together, or values after a
    // reset will differ from those at program start.
    static const std::map<std::string, long long> values = {
        {"level_start_tracking", 0}, {"interstitial_interval", 30}, {"cube_upgrade_tracking", 5}};
    return values;
}

void GameRemoteConfig::Init() { StubCalls::Add("GameRemoteConfig.Init"); }

void GameRemoteConfig::RestoreDefaults() {
    const auto& d = DefaultValues();
    level_start_tracking = static_cast<int>(d.at("level_start_tracking"));
    interstitial_interval = static_cast<int>(d.at("interstitial_interval"));
    cube_upgrade_tracking = static_cast<int>(d.at("cube_upgrade_tracking"));
}

}  // namespace VornNative::RemoteConfig
