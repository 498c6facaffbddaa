// The analytics service as the game uses it: a dependency check and events
// with at most one parameter. The simulator writes each event as a JSON line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace VornNative::Analytics {

// The service's predefined event and parameter names.
inline constexpr const char* kEventLevelStart = "level_start";
inline constexpr const char* kEventLevelEnd = "level_end";
inline constexpr const char* kParamLevelName = "level_name";
inline constexpr const char* kParamScore = "score";
inline constexpr const char* kParamValue = "value";

struct EventParam {
    std::string name;
    std::variant<long long, std::string> value;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // status 0 = available; answered on the main thread in a later frame.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    virtual void LogEvent(const std::string& name, std::optional<EventParam> param = std::nullopt) = 0;
};

}  // namespace VornNative::Analytics
