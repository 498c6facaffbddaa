// The kinds of pulse the haptics facility plays.
#pragma once

#include <cstdint>
#include <string_view>

namespace VornNative::Vibrations {

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

std::string_view ToString(HapticTypes type);

}  // namespace VornNative::Vibrations
