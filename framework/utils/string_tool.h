// Number and timer text. Formatting is locale-independent: '.' for decimals and
// ',' between thousands, whatever the system locale says.
#pragma once

#include <string>

namespace VornUtils::StringTool {

enum class VALUE_TYPE : int {
    INTEGER = 0,
    FIXED_2 = 1,
    TIMER = 2,
    TIMER_FULL = 3,
    PERCENTAGE = 4,
    KMBT_FIXED2 = 5,
    THOUSAND_SEPARATOR = 6,
    FIXED_1 = 7,
    CUSTOMER = 8,
};

// The value as text in the given format; CUSTOMER (and unknown types) give "".
std::string Format(double value, VALUE_TYPE type);

// Seconds as "m:ss"-style text: full gives "h:mm:ss", short gives total minutes
// (at least two digits) and seconds. Negative or non-finite times show as zero.
std::string ParseTimer(double seconds, bool full);

}  // namespace VornUtils::StringTool
