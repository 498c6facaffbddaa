/*
 * Gates haptic pulses behind a stored on/off switch. onCreate readies the device and loads the
 * switch, first writing the device test's answer if nothing is stored. Single, delayed and
 * repeated pulses all end in Haptic, which reads canVibrate at the moment of the pulse, so
 * switching off also mutes sequences that are still counting down.
 */
#include "framework/haptics/vibration_controller.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/services.h"
#include "framework/haptics/haptics_device.h"

namespace VornNative::Vibrations {

namespace {

// Float rounding must not add a pulse: 1 - 0.2 taken five times is not quite 0.
constexpr float kDurationTolerance = 1e-4f;

// The number after "iPhone" in a model text's first part; 0 when it does not read.
int IPhoneGeneration(std::string_view model) {
    // "iPhone10,3" is cut at the comma to "iPhone10" and then to "10", giving 10.
    std::string part(model.substr(0, model.find(',')));
    for (std::size_t at; (at = part.find("iPhone")) != std::string::npos;) part.erase(at, 6);
    std::string_view digits = part;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    // from_chars accepts no leading plus sign, so it is removed here.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number: "12x" stops before the end and yields 0.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}

}  // namespace

bool VibrationController::IsSupportLightVibrate(std::string_view deviceModel) {
    // A text naming neither device passes, even an empty one. "iPhone9,1" passes and "iPhone8,4"
    // does not; an iPhone whose number does not read counts as 0 and fails.
    if (deviceModel.find("iPad") != std::string_view::npos) return false;
    if (deviceModel.find("iPhone") == std::string_view::npos) return true;
    return IPhoneGeneration(deviceModel) >= 9;
}

bool VibrationController::IsSupportLightVibrate() { return IsSupportLightVibrate(eng::platform::deviceModel()); }

void VibrationController::onCreate() {
    Haptics().Prepare();
    eng::Prefs& prefs = eng::Prefs::shared();
    if (!prefs.hasKey(PREF_VIBRATE)) {
        prefs.setInt(PREF_VIBRATE, IsSupportLightVibrate() ? 1 : 0);
        prefs.save();
    }
    // Only a stored 1 means on; any other number reads as off.
    canVibrate = prefs.getInt(PREF_VIBRATE, 1) == 1;
}

void VibrationController::onDestroy() {
    // The singleton's handle already reads as none once this component is being destroyed.
    Haptics().Release();
}

void VibrationController::Impact() { Haptic(HapticTypes::LightImpact); }

void VibrationController::Haptic(HapticTypes type) {
    if (!canVibrate) return;
    Haptics().Play(type);
}

void VibrationController::DelayImpact(float delay) { eng::startSequence(this, DelayImpactRoutine(delay)); }

eng::Sequence VibrationController::DelayImpactRoutine(float delay) {
    co_await eng::wait(delay);
    Impact();
}

void VibrationController::ImpactSustain(float interval, float duration, float delay) {
    if (interval <= 0) {
        // Would pulse without end and never use up the duration.
        if (duration > 0)
            eng::log::warnf("haptics", "ImpactSustain: interval {} is not positive; no pulses", interval);
        return;
    }
    eng::startSequence(this, ImpactSustainRoutine(interval, duration, delay));
}

eng::Sequence VibrationController::ImpactSustainRoutine(float interval, float duration, float delay) {
    co_await eng::wait(delay);
    // The remainder is checked before the wait, so a last partial interval still runs in full:
    // duration 1 and interval 0.3 leave 1, 0.7, 0.4 and 0.1, which gives four pulses, the last 1.2
    // seconds after the delay.
    for (float remaining = duration; remaining > kDurationTolerance; remaining -= interval) {
        co_await eng::wait(interval);
        Impact();
    }
}

void VibrationController::SetVibrate(bool enable) {
    // Writing canVibrate directly changes the switch for this run only; this method also stores
    // it.
    canVibrate = enable;
    eng::Prefs& prefs = eng::Prefs::shared();
    prefs.setInt(PREF_VIBRATE, enable ? 1 : 0);
    prefs.save();
}

}  // namespace VornNative::Vibrations
