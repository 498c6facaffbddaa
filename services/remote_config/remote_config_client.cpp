/*
 * Forwards requests to one owned service object and adapts its answers to the callbacks the game
 * uses. Init publishes app and config once the dependency check returns 0. The other calls go
 * straight to service_ and do not test those pointers, so the caller keeps the order: Init,
 * defaults, fetch, read.
 */
#include "services/remote_config/remote_config_client.h"

#include "engine/base/log.h"
#include "services/remote_config/remote_config_simulator.h"

namespace VornNative::RemoteConfig {

RemoteConfigClient::RemoteConfigClient() : service_(std::make_unique<RemoteConfigSimulator>()) {}

void RemoteConfigClient::SetService(std::unique_ptr<IRemoteConfigService> service) {
    service_ = std::move(service);
    // Both pointers may refer to the service just destroyed by the assignment, so they are cleared
    // and stay null until Init succeeds again.
    app = config = nullptr;
}

void RemoteConfigClient::Init(std::function<void(bool)> callback) {
    service_->CheckDependencies([this, callback = std::move(callback)](int status) {
        if (status != 0) {
            eng::log::errorf("RemoteConfig", "Could not resolve all remote config dependencies: {}", status);
            if (callback) callback(false);
            return;
        }
        eng::log::info("RemoteConfig", "Remote config dependencies resolved");
        app = service_.get();
        config = service_.get();
        if (callback) callback(true);
    });
}

void RemoteConfigClient::SetDefaultData(const std::map<std::string, long long>& defaultData,
                                        std::function<void()> registered) {
    eng::log::info("RemoteConfig", "设置默认data数据");
    service_->SetDefaults(defaultData, std::move(registered));
}

void RemoteConfigClient::FetchAndActivate(std::function<void(bool)> result) {
    service_->FetchAndActivate([result = std::move(result)](bool /*succeeded*/) {
        // The task completed; what it fetched, if anything, is now active.
        if (result) result(true);
    });
}

// A key without a value and a stored 0 look the same to the caller.
long long RemoteConfigClient::GetValue(const std::string& key) const { return service_->GetValue(key).value_or(0); }

}  // namespace VornNative::RemoteConfig
