/*
 * Turns a pulse kind into the name of its enumerator; the switch has no default case, and a value
 * outside the enumerators, such as a cast 7, ends at "?".
 */
#include "framework/haptics/haptic_types.h"

namespace VornNative::Vibrations {

std::string_view ToString(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection: return "Selection";
        case HapticTypes::Success: return "Success";
        case HapticTypes::Warning: return "Warning";
        case HapticTypes::Failure: return "Failure";
        case HapticTypes::LightImpact: return "LightImpact";
        case HapticTypes::MediumImpact: return "MediumImpact";
        case HapticTypes::HeavyImpact: return "HeavyImpact";
    }
    return "?";
}

}  // namespace VornNative::Vibrations
