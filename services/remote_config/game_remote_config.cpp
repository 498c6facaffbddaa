#include "services/remote_config/game_remote_config.h"

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "services/remote_config/remote_config_client.h"

namespace VornNative::RemoteConfig {

// Defined here, not inline, so that reading them links this file and its reset.
int GameRemoteConfig::level_start_tracking = 0;
int GameRemoteConfig::interstitial_interval = 30;
int GameRemoteConfig::cube_upgrade_tracking = 5;

namespace {
const bool kResetRegistered =
    (eng::registerReset(&GameRemoteConfig::level_start_tracking, [] { GameRemoteConfig::RestoreDefaults(); }), true);

// The service's 64-bit value keeps its low 32 bits.
int low32(long long v) { return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(v))); }
}  // namespace

const std::map<std::string, long long>& GameRemoteConfig::DefaultValues() {
    // Repeats the initialisers above; change both together, or a reset restores different values.
    static const std::map<std::string, long long> values = {
        {"level_start_tracking", 0}, {"interstitial_interval", 30}, {"cube_upgrade_tracking", 5}};
    return values;
}

void GameRemoteConfig::Init() {
    RemoteConfigClient::Instance().Init([this](bool succeed) {
        if (!succeed) return;  // the defaults stay in force
        eng::log::info("RemoteConfig", "Remote Init Succeed");
        RemoteConfigClient& client = RemoteConfigClient::Instance();
        // The fetch waits for the defaults, so a key the service lacks reads
        // its default however slowly the defaults are registered.
        client.SetDefaultData(DefaultValues(), [this] {
            RemoteConfigClient::Instance().FetchAndActivate([this](bool ok) { OnFetchComplete(ok); });
        });
    });
}

void GameRemoteConfig::OnFetchComplete(bool succeed) {
    eng::log::infof("RemoteConfig", "Fetch 结果:{}", succeed ? "True" : "False");
    if (!succeed) return;
    RemoteConfigClient& client = RemoteConfigClient::Instance();
    level_start_tracking = low32(client.GetValue("level_start_tracking"));
    interstitial_interval = low32(client.GetValue("interstitial_interval"));
    cube_upgrade_tracking = low32(client.GetValue("cube_upgrade_tracking"));
    eng::log::infof("RemoteConfig", "从网络更新数据:level_start_tracking > {}", level_start_tracking);
    eng::log::infof("RemoteConfig", "从网络更新数据:interstitial_interval > {}", interstitial_interval);
    eng::log::infof("RemoteConfig", "从网络更新数据:cube_upgrade_tracking > {}", cube_upgrade_tracking);
}

void GameRemoteConfig::RestoreDefaults() {
    const auto& d = DefaultValues();
    level_start_tracking = static_cast<int>(d.at("level_start_tracking"));
    interstitial_interval = static_cast<int>(d.at("interstitial_interval"));
    cube_upgrade_tracking = static_cast<int>(d.at("cube_upgrade_tracking"));
}

}  // namespace VornNative::RemoteConfig
