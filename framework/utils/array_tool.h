// Operations on jagged 2D arrays (a vector of rows). The turns need every row
// as long as row 0; a ragged array is reported and handed back unchanged.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace VornUtils {

template <class T>
using Array2D = std::vector<std::vector<T>>;

namespace ArrayTool {

namespace detail {
template <class T>
bool isRectangular(const Array2D<T>& a, const char* operation) {
    for (const auto& row : a) {
        if (row.size() != a[0].size()) {
            eng::log::errorf("ArrayTool", "{}: rows differ in length; the array is left as it is", operation);
            return false;
        }
    }
    return true;
}
}  // namespace detail

// Swaps elements a and b; indices outside the array are reported and ignored.
template <class C>
void Exchange(C& array, size_t a, size_t b) {
    if (a >= std::size(array) || b >= std::size(array)) {
        eng::log::errorf("ArrayTool", "Exchange: index {} or {} outside an array of {}", a, b, std::size(array));
        return;
    }
    using std::swap;
    swap(array[a], array[b]);
}

// Reverses the order of the rows, in place.
template <class T>
Array2D<T>& Flip2D(Array2D<T>& a) {
    std::reverse(a.begin(), a.end());
    return a;
}

// Reverses every row, in place.
template <class T>
Array2D<T>& Mirror2D(Array2D<T>& a) {
    for (auto& row : a) std::reverse(row.begin(), row.end());
    return a;
}

template <class T>
Array2D<T> DeepCopyArray2D(const Array2D<T>& a) {
    return a;  // vectors of vectors copy every row
}

// A quarter turn clockwise: C rows of R, [i][j] = a[R - 1 - j][i].
template <class T>
Array2D<T> Turn90d(const Array2D<T>& a) {
    if (a.empty() || !detail::isRectangular(a, "Turn90d")) return a;
    const size_t R = a.size(), C = a[0].size();
    Array2D<T> out(C, std::vector<T>(R));
    for (size_t i = 0; i < C; ++i)
        for (size_t j = 0; j < R; ++j) out[i][j] = a[R - 1 - j][i];
    return out;
}

template <class T>
Array2D<T> Turn180d(const Array2D<T>& a) {
    if (a.empty() || !detail::isRectangular(a, "Turn180d")) return a;
    const size_t R = a.size(), C = a[0].size();
    Array2D<T> out(R, std::vector<T>(C));
    for (size_t i = 0; i < R; ++i)
        for (size_t j = 0; j < C; ++j) out[R - 1 - i][C - 1 - j] = a[i][j];
    return out;
}

// A quarter turn anticlockwise: C rows of R, [i][j] = a[j][C - 1 - i].
template <class T>
Array2D<T> Turn270d(const Array2D<T>& a) {
    if (a.empty() || !detail::isRectangular(a, "Turn270d")) return a;
    const size_t R = a.size(), C = a[0].size();
    Array2D<T> out(C, std::vector<T>(R));
    for (size_t i = 0; i < C; ++i)
        for (size_t j = 0; j < R; ++j) out[i][j] = a[j][C - 1 - i];
    return out;
}

// Clockwise by a multiple of 90 degrees (negative turns the other way).
template <class T>
Array2D<T> Rotate2D(const Array2D<T>& a, int degrees) {
    if (degrees % 90 != 0) {
        eng::log::error("ArrayTool", "Invalid input; degrees must be a multiple of 90");
        return a;
    }
    int d = degrees % 360;
    if (d < 0) d += 360;
    switch (d) {
        case 90: return Turn90d(a);
        case 180: return Turn180d(a);
        case 270: return Turn270d(a);
        default: return a;
    }
}

// Logs a line of underscores, then one comma-joined line per row.
template <class T>
void LogArray2D(const Array2D<T>& a) {
    std::string text(32, '_');
    for (const auto& row : a) {
        text += '\n';
        for (size_t j = 0; j < row.size(); ++j) {
            if (j > 0) text += ',';
            text += fmt::format("{}", row[j]);
        }
    }
    eng::log::info("ArrayTool", text);
}

}  // namespace ArrayTool
}  // namespace VornUtils
