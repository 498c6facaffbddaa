/*
 * Turns numbers into display text. Format picks a style and passes the value to a helper or to
 * ParseTimer; the numeric helpers end in fixed, which strips the sign from anything that rounds to
 * zero. Whole numbers are first rounded half to even, so 2.5 reads "2" and 3.5 reads "4".
 */
#include "framework/utils/string_tool.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "framework/utils/rounding.h"

namespace VornUtils::StringTool {
namespace {

// A value that rounds to zero reads "0", never "-0" or "-0.00".
std::string dropNegativeZero(std::string text) {
    if (text.empty() || text[0] != '-') return text;
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] != '0' && text[i] != '.') return text;
    return text.substr(1);
}

std::string fixed(double value, int decimals) {
    return dropNegativeZero(fmt::format("{:.{}f}", value, decimals));
}

std::string whole(double value) { return fixed(RoundHalfEven(value), 0); }

std::string withSeparators(double value) {
    std::string digits = whole(value);
    if (!std::isfinite(value)) return digits;
    size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::string out = digits.substr(0, start);
    size_t n = digits.size() - start;
    for (size_t i = 0; i < n; ++i) {
        // Places a comma wherever a multiple of three digits remains: 1234567 has 7 digits, so
        // commas precede i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[start + i];
    }
    return out;
}

std::string kmbt(double value) {
    // Thresholds run from largest to smallest, so the first match is the biggest unit: 1500 reads
    // "1.50K". Infinity gives "MAX"; negatives and NaN fail each test and are written whole,
    // without a suffix.
    if (value >= static_cast<double>(FLT_MAX)) return "MAX";
    if (value >= 1e12) return fixed(value / 1e12, 2) + "T";
    if (value >= 1e9) return fixed(value / 1e9, 2) + "B";
    if (value >= 1e6) return fixed(value / 1e6, 2) + "M";
    if (value >= 1e3) return fixed(value / 1e3, 2) + "K";
    return whole(value);
}

}  // namespace

std::string Format(double value, VALUE_TYPE type) {
    switch (type) {
        case VALUE_TYPE::INTEGER: return whole(value);
        case VALUE_TYPE::FIXED_2: return fixed(value, 2);
        case VALUE_TYPE::FIXED_1: return fixed(value, 1);
        case VALUE_TYPE::TIMER: return ParseTimer(value, false);
        case VALUE_TYPE::TIMER_FULL: return ParseTimer(value, true);
        case VALUE_TYPE::PERCENTAGE: return whole(value * 100.0) + "%";
        case VALUE_TYPE::KMBT_FIXED2: return kmbt(value);
        case VALUE_TYPE::THOUSAND_SEPARATOR: return withSeparators(value);
        case VALUE_TYPE::CUSTOMER: break;
    }
    return {};
}

std::string ParseTimer(double seconds, bool full) {
    // A countdown that overshoots (or garbage in) shows zero, not "-1:-1".
    if (!(seconds > 0)) seconds = 0;
    // Far beyond any real timer; keeps the integer conversions defined.
    constexpr double kLongest = 9.0e15;
    if (seconds > kLongest) seconds = kLongest;
    int64_t h = static_cast<int64_t>(std::floor(seconds / 3600.0));
    int64_t m = static_cast<int64_t>(std::floor(std::fmod(seconds, 3600.0) / 60.0));
    int64_t s = static_cast<int64_t>(std::floor(std::fmod(seconds, 60.0)));
    // Fractions of a second are dropped. 3725.9 gives h 1, m 2, s 5: "1:02:05" in full, "62:05" in
    // short form.
    if (full) return fmt::format("{}:{:02}:{:02}", h, m, s);
    return fmt::format("{:02}:{:02}", h * 60 + m, s);
}

}  // namespace VornUtils::StringTool
