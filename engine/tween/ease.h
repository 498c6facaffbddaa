// Easing curves: map a tween's linear progress t in [0, 1] to eased progress.
// Every built-in curve gives exactly 0 at t = 0 and exactly 1 at t = 1; back
// and elastic curves leave [0, 1] in between.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace eng::tween {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

// Used by every tween that is given no ease. Sequences play their own
// timeline linearly unless given an ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve; it is called with t in [0, 1] and may return any value.
using EaseFunction = std::function<float(float)>;

float evaluate(Ease ease, float t);

// "OutBack", "InOutSine", ... as written in the enumeration.
std::string_view easeName(Ease ease);
// Parses a name written as easeName gives it (case-insensitive); false if unknown.
bool parseEase(std::string_view name, Ease& out);

}  // namespace eng::tween
