/*
 * Small numeric helpers for wrapping, remapping, snapping and averaging. Empty ranges, zero gaps
 * and empty lists get a fixed answer before any division by them. The integer Map runs through the
 * float one and then rounds, so large integers lose precision on the way.
 */
#include "framework/utils/math_tool.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "framework/utils/rounding.h"

namespace VornUtils::MathTool {

int Wrap(int value, int min, int max) {
    // 64-bit so that extreme bounds cannot overflow the subtraction.
    int64_t range = static_cast<int64_t>(max) - min;
    if (range <= 0) return 0;
    // max itself is excluded: with bounds 0 and 5, 5 wraps to 0. The remainder takes the sign of
    // the dividend, so -1 leaves -1 and needs range added to become 4.
    int64_t r = (static_cast<int64_t>(value) - min) % range;
    if (r < 0) r += range;
    return static_cast<int>(r + min);
}

float Map(float x, float xMin, float xMax, float yMin, float yMax) {
    if (xMax == xMin) return yMin;  // an empty source range maps to its start
    // x is not clamped, so values outside the source range extrapolate.
    return (x - xMin) * (yMax - yMin) / (xMax - xMin) + yMin;
}

int Map(int x, int xMin, int xMax, int yMin, int yMax) {
    double v = RoundHalfEven(Map(static_cast<float>(x), static_cast<float>(xMin), static_cast<float>(xMax),
                                 static_cast<float>(yMin), static_cast<float>(yMax)));
    // Clamped before the cast, because converting a double that does not fit an int is undefined.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Turns a signed step into a positive scale: 2 gives 3, 0 gives 1 and -1 gives 0.5.
float MapScaler(float v) { return v > 0 ? v + 1.0f : 1.0f / (std::fabs(v) + 1.0f); }

float SnapTo(float input, float gap, float start) {
    if (gap == 0) return input;
    // Ties go to the even multiple: with gap 5 and start 0, 2.5 snaps to 0 but 7.5 to 10.
    return static_cast<float>(RoundHalfEven((input - start) / gap)) * gap + start;
}

float SnapToFloor(float input, float gap, float start) {
    if (gap == 0) return input;
    // Floor rounds toward negative infinity, so -1 with gap 5 gives -5. A negative gap reverses
    // the direction: 7 with gap -5 gives 10.
    return std::floor((input - start) / gap) * gap + start;
}

float SnapToCeil(float input, float gap, float start) {
    if (gap == 0) return input;
    return std::ceil((input - start) / gap) * gap + start;
}

float Percent(float a, float b, float start) {
    // Tested first, so a past b counts as complete even when a is also below start.
    if (a > b || b < start) return 1.0f;
    if (a < start) return 0.0f;
    // Here start <= a <= b; an empty span means a has reached b.
    if (b == start) return 1.0f;
    return (a - start) / (b - start);
}

float Average(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    // Summed in double to lose less precision over long lists.
    double sum = 0;
    for (float v : values) sum += v;
    return static_cast<float>(sum / static_cast<double>(values.size()));
}

int Average(std::span<const int> values) {
    if (values.empty()) return 0;
    int64_t sum = 0;
    for (int v : values) sum += v;
    // The size is cast to signed, or a negative sum would be converted to unsigned. The division
    // drops the fraction: 1 and 2 average to 1, -1 and -2 to -1.
    return static_cast<int>(sum / static_cast<int64_t>(values.size()));
}

}  // namespace VornUtils::MathTool
