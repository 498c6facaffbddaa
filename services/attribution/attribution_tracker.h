// Receives the attribution service's callbacks and starts it. Lives on its own
// persistent object "[AttributionTracker]". Logs that conversion data arrived,
// never what it holds, and never the developer key.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/singletons/singleton_component.h"
#include "services/attribution/attribution_service.h"

namespace VornNative::EarnMoney {

class AttributionTracker : public VornUtils::SingletonComponent<AttributionTracker> {
public:
    AttributionTracker();

    std::string devkey, appId;

    void Init(const std::string& devkey, const std::string& appId);
    void StartSDK();
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    void onConversionDataSuccess(const std::string& data);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& data);
    void onAppOpenAttributionFailure(const std::string& error);

    int ConversionCallbacks() const { return conversions_; }
    void SetService(std::unique_ptr<IAttributionService> service) { service_ = std::move(service); }
    IAttributionService& Service() { return *service_; }

private:
    std::unique_ptr<IAttributionService> service_;
    int conversions_ = 0;
};

}  // namespace VornNative::EarnMoney
