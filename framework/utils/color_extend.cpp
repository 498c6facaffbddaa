/*
 * Converts colours to and from hexadecimal text, one byte per channel in the order red, green,
 * blue, alpha. ToHex clamps and rounds each channel through toByte, while FromHex trims and pads
 * its text to eight digits before reading them in pairs. A round trip can therefore shift a
 * channel by up to half a step of 1/255.
 */
#include "framework/utils/color_extend.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "framework/utils/rounding.h"

namespace VornUtils::ColorExtend {
namespace {

int toByte(float channel) {
    // NaN and out-of-range channels would not fit two digits.
    if (!(channel >= 0.0f)) return 0;
    // 0.5 gives 127.5, which rounds to the even 128, written "80".
    return static_cast<int>(RoundHalfEven(std::min(channel, 1.0f) * 255.0));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ToHex(eng::Color colour) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", toByte(colour.r), toByte(colour.g), toByte(colour.b),
                       toByte(colour.a));
}

eng::Color FromHex(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '#') digits.remove_prefix(1);
    if (digits.size() > 8) {
        eng::log::warnf("ColorExtend", "FromHex: \"{}\" has more than eight digits; the rest is ignored", text);
        digits = digits.substr(0, 8);
    }
    std::string padded(digits);
    // Short forms are not doubled: "F00" becomes "F00FFFFF", read as F0, 0F, FF, FF. Empty text
    // becomes opaque white without a warning.
    padded.resize(8, 'F');
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        int hi = hexDigit(padded[2 * i]), lo = hexDigit(padded[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            eng::log::warnf("ColorExtend", "FromHex: \"{}\" is not a hexadecimal colour", text);
            return eng::Color::white();
        }
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace VornUtils::ColorExtend
