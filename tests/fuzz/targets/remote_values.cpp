#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"
#include "services/remote_config/remote_config_simulator.h"

namespace cmfuzz {

int remoteValues(const std::uint8_t* data, std::size_t size) {
    using VornNative::RemoteConfig::RemoteConfigSimulator;
    std::map<std::string, long long> values;
    std::string why;
    if (!RemoteConfigSimulator::ParseValues(std::string(text(data, size)), values, why)) {
        // A failed fetch keeps the defaults: nothing half read, and a short reason.
        CM_FUZZ_CHECK(values.empty());
        CM_FUZZ_CHECK(!why.empty() && why.size() <= 120);
        CM_FUZZ_CHECK(why.find('\n') == std::string::npos);
        return 0;
    }
    // The values written as a file again read back the same.
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [key, v] : values) again[key] = v;
    std::map<std::string, long long> reread;
    CM_FUZZ_CHECK(RemoteConfigSimulator::ParseValues(again.dump(), reread, why));
    CM_FUZZ_CHECK(reread == values);
    return 0;
}

}  // namespace cmfuzz
