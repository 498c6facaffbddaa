// An axis-aligned rectangle: corner (x, y) and size, as the utilities use it.
#pragma once

namespace VornUtils {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace VornUtils
