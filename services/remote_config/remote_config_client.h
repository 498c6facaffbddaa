// The game's handle on the remote-configuration service: initialise, register
// defaults, fetch and activate, read a value. Every callback runs on the main
// thread, in a later frame than the call that asked.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/singletons/singleton.h"
#include "services/remote_config/remote_config_service.h"

namespace VornNative::RemoteConfig {

class RemoteConfigClient : public VornUtils::Singleton<RemoteConfigClient> {
public:
    RemoteConfigClient();

    // The service in use once the dependency check passed (null before).
    IRemoteConfigService* app = nullptr;
    IRemoteConfigService* config = nullptr;

    void Init(std::function<void(bool)> callback);
    // Registers the in-app defaults; `registered` runs once they are in force.
    void SetDefaultData(const std::map<std::string, long long>& defaultData, std::function<void()> registered = {});
    // `result` receives true once the task completed, whatever its outcome.
    void FetchAndActivate(std::function<void(bool)> result);
    // The active value (fetched, else default); 0 for a key neither knows.
    long long GetValue(const std::string& key) const;

    // Another implementation of the service (tests, a networked one).
    void SetService(std::unique_ptr<IRemoteConfigService> service);

private:
    std::unique_ptr<IRemoteConfigService> service_;
};

}  // namespace VornNative::RemoteConfig
