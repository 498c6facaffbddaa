// The simulated remote-configuration service. A fetch reads a JSON object of
// integers from the file named by the setting "remote.values_file" (relative
// paths are under the data folder) on a worker thread; the result reaches the
// main thread after "sim.remote.fetch_delay" seconds of game time. A missing
// or unreadable file, one that is not a regular file (a FIFO is refused before
// it is opened) or is over 1 MiB, bad JSON or a value that is not an integer
// makes the fetch fail (logged): the task still completes and the defaults stay.
// Knobs: "sim.remote.dependency_status", "sim.remote.defaults_delay",
// "sim.remote.fetch_delay", "sim.remote.fail".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/remote_config/remote_config_service.h"

namespace VornNative::RemoteConfig {

class RemoteConfigSimulator : public IRemoteConfigService {
public:
    ~RemoteConfigSimulator() override;
    void CheckDependencies(std::function<void(int status)> done) override;
    void SetDefaults(std::map<std::string, long long> defaults, std::function<void()> done) override;
    void FetchAndActivate(std::function<void(bool succeeded)> done) override;
    std::optional<long long> GetValue(const std::string& key) const override;

    // Reads and checks a values text; false with the reason when it is not an
    // object of integers. Kept apart so the reader can be fuzzed.
    static bool ParseValues(const std::string& text, std::map<std::string, long long>& out, std::string& why);

private:
    // Shared with answers still in flight, so none outlives what it writes.
    struct Values {
        std::map<std::string, long long> defaults, active;
    };
    std::shared_ptr<Values> values_ = std::make_shared<Values>();
    std::vector<std::thread> workers_;
};

}  // namespace VornNative::RemoteConfig
