// Colours to and from "RRGGBBAA" hexadecimal text.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace VornUtils::ColorExtend {

// Eight upper-case hex digits; channels are clamped to [0, 1] first.
std::string ToHex(eng::Color colour);

// Up to eight hex digits (an optional leading '#'), padded on the right with
// 'F', so "FF0000" is opaque red. Bad text logs a warning and gives white.
eng::Color FromHex(std::string_view text);

}  // namespace VornUtils::ColorExtend
