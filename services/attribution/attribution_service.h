// The install-attribution service as the game uses it. Its callbacks arrive on
// the main thread, in a later frame than the call.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace VornNative::EarnMoney {

struct AttributionCallbacks {
    std::function<void(const std::string&)> onConversionDataSuccess, onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution, onAppOpenAttributionFailure;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void SetOption(const std::string& name, bool value) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId, AttributionCallbacks callbacks) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual int StartCount() const = 0;
};

}  // namespace VornNative::EarnMoney
