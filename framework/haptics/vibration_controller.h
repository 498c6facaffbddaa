// The game's one entry point for haptic feedback. Owns the player's vibration
// switch, stored under "_ctrl_vibrate" (1 on, 0 off). On the first run the
// switch starts from the device test: off on iPads and on iPhones older than
// model 9, on everywhere else. Pulses reach the haptics facility only while
// the switch is on.
//
//   VornNative::Vibrations::VibrationController::Instance().Impact();
#pragma once

#include <string>
#include <string_view>

#include "engine/sequence/sequence.h"
#include "framework/haptics/haptic_types.h"
#include "framework/singletons/singleton_component.h"

namespace VornNative::Vibrations {

class VibrationController : public VornUtils::SingletonComponent<VibrationController> {
public:
    static constexpr const char* PREF_VIBRATE = "_ctrl_vibrate";

    // One light pulse, if the switch is on.
    void Impact();
    // One pulse of the kind, if the switch is on.
    void Haptic(HapticTypes type);
    // Impact after `delay` seconds of game time.
    void DelayImpact(float delay);
    // After `delay`, an Impact every `interval` seconds while `duration` lasts:
    // duration 1 and interval 0.25 give four pulses, at 0.25, 0.5, 0.75 and 1.0.
    void ImpactSustain(float interval, float duration, float delay);
    // Sets the switch and stores it.
    void SetVibrate(bool enable);
    // The device test on the engine's device model text.
    static bool IsSupportLightVibrate();
    static bool IsSupportLightVibrate(std::string_view deviceModel);
    void Init() {}

    bool canVibrate = true;

    void onCreate() override;
    void onDestroy() override;

private:
    eng::Sequence DelayImpactRoutine(float delay);
    eng::Sequence ImpactSustainRoutine(float interval, float duration, float delay);
};

}  // namespace VornNative::Vibrations
