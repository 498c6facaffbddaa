/*
 * Stands between the game and an IAttributionService, which is the simulator unless SetService
 * replaces it. Init hands the service four callbacks that lead back to the handlers here, so it
 * has to run before StartSDK for conversion data to have somewhere to go. The handlers log that an
 * answer came, and the two conversion handlers also count it.
 */
#include "services/attribution/attribution_tracker.h"

#include "engine/base/log.h"
#include "services/attribution/attribution_simulator.h"
#include "services/attribution/earn_money_config.h"

namespace VornNative::EarnMoney {

AttributionTracker::AttributionTracker() : service_(std::make_unique<AttributionSimulator>()) {}

void AttributionTracker::Init(const std::string& key, const std::string& id) {
    // A malformed key is logged without its text, and initialisation goes on with it.
    if (!EarnMoneyConfig::IsValidDevKey(key))
        eng::log::error("AttributionTracker", "the developer key setting is not 22 letters and digits");
    service_->SetOption("collect_device_data", true);
    // The callbacks hold this Ref and look the tracker up on each call, so an answer arriving
    // after its destruction is skipped.
    eng::Ref<AttributionTracker> self(this);
    AttributionCallbacks cb;
    cb.onConversionDataSuccess = [self](const std::string& d) { if (auto* t = self.get()) t->onConversionDataSuccess(d); };
    cb.onConversionDataFail = [self](const std::string& e) { if (auto* t = self.get()) t->onConversionDataFail(e); };
    cb.onAppOpenAttribution = [self](const std::string& d) { if (auto* t = self.get()) t->onAppOpenAttribution(d); };
    cb.onAppOpenAttributionFailure = [self](const std::string& e) {
        if (auto* t = self.get()) t->onAppOpenAttributionFailure(e);
    };
    service_->Init(key, id, std::move(cb));
    eng::log::infof("AttributionTracker", "attribution initialised for '{}'", id);
}

void AttributionTracker::StartSDK() {
    service_->Start();
    eng::log::info("AttributionTracker", "attribution started");
}

void AttributionTracker::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    service_->SendEvent(name, values);
}

void AttributionTracker::onConversionDataSuccess(const std::string&) {
    ++conversions_;
    eng::log::info("AttributionTracker", "conversion data arrived");
}

void AttributionTracker::onConversionDataFail(const std::string&) {
    // Failures count as well: one success and one failure make ConversionCallbacks return 2.
    ++conversions_;
    eng::log::warn("AttributionTracker", "conversion data failed");
}

// App-open answers are logged but left out of conversions_.
void AttributionTracker::onAppOpenAttribution(const std::string&) {
    eng::log::info("AttributionTracker", "app-open attribution arrived");
}

void AttributionTracker::onAppOpenAttributionFailure(const std::string&) {
    eng::log::warn("AttributionTracker", "app-open attribution failed");
}

}  // namespace VornNative::EarnMoney
