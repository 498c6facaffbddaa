// The remote-configuration service as the game uses it. A simulator is the one
// implementation today; a networked one plugs in behind the same calls. Every
// answer is delivered on the main thread, in a later frame than the call.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace VornNative::RemoteConfig {

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // status 0 = available.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    // Registers the in-app defaults; `done` runs once they are in force.
    virtual void SetDefaults(std::map<std::string, long long> defaults, std::function<void()> done) = 0;
    // Fetches and activates; `done` runs when the task completed, with whether it succeeded.
    virtual void FetchAndActivate(std::function<void(bool succeeded)> done) = 0;
    // The active value: fetched, else the registered default, else none.
    virtual std::optional<long long> GetValue(const std::string& key) const = 0;
};

}  // namespace VornNative::RemoteConfig
