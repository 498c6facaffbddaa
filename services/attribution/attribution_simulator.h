// The simulated attribution service: once started it delivers conversion data
// after "sim.attribution.conversion_delay" seconds of game time, or a failure
// when "sim.attribution.conversion_fail" is set.
#pragma once

#include <memory>

#include "services/attribution/attribution_service.h"

namespace VornNative::EarnMoney {

class AttributionSimulator : public IAttributionService {
public:
    void SetOption(const std::string& name, bool value) override;
    void Init(const std::string& devKey, const std::string& appId, AttributionCallbacks callbacks) override;
    void Start() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    int StartCount() const override { return starts_; }

private:
    std::shared_ptr<AttributionCallbacks> callbacks_ = std::make_shared<AttributionCallbacks>();
    bool initialised_ = false;
    int starts_ = 0;
};

}  // namespace VornNative::EarnMoney
