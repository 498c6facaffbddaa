/*
 * Init stores the callbacks, and Start posts one conversion result to the main thread, success or
 * failure as the settings say at that moment. Options and events are accepted and ignored.
 */
#include "services/attribution/attribution_simulator.h"

#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/main_thread.h"

namespace VornNative::EarnMoney {

void AttributionSimulator::SetOption(const std::string&, bool) {}

void AttributionSimulator::Init(const std::string&, const std::string&, AttributionCallbacks callbacks) {
    *callbacks_ = std::move(callbacks);
    initialised_ = true;
}

void AttributionSimulator::Start() {
    ++starts_;
    // A start before Init is counted but delivers nothing.
    if (!initialised_) return;
    const eng::Settings& s = eng::Settings::shared();
    const double delay = std::max(0.0, s.getDouble("sim.attribution.conversion_delay", 0));
    const bool fail = s.getBool("sim.attribution.conversion_fail", false);
    // The task shares ownership of the callbacks, so they stay alive if the simulator is destroyed
    // during the delay.
    eng::mainthread::post(
        [cb = callbacks_, fail] {
            if (fail) {
                if (cb->onConversionDataFail) cb->onConversionDataFail("simulated failure");
            } else if (cb->onConversionDataSuccess) {
                cb->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
            }
        },
        delay);
}

void AttributionSimulator::SendEvent(const std::string&, const std::map<std::string, std::string>&) {}

}  // namespace VornNative::EarnMoney
