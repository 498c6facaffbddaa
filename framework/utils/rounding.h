// Rounding to the nearest integer with halves going to the even neighbour
// (banker's rounding), independent of the floating-point rounding mode.
#pragma once

#include <cmath>

namespace VornUtils {

inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r == 0.0 ? 0.0 : r;  // never a negative zero
}

}  // namespace VornUtils
