/*
 * Tests two rectangles for overlap with strict comparisons and writes the shared part to area.
 */
#include "framework/utils/rect_extensions.h"

#include <algorithm>

namespace VornUtils::RectExtensions {

bool Intersects(const Rect& r1, const Rect& r2, Rect& area) {
    // Cleared before r1 and r2 are read, so area must not be the same object as either input.
    area = Rect{};
    bool overlap = r2.xMax() > r1.xMin() && r2.xMin() < r1.xMax() && r2.yMax() > r1.yMin() && r2.yMin() < r1.yMax();
    if (!overlap) return false;
    float xMax = std::min(r1.xMax(), r2.xMax()), xMin = std::max(r1.xMin(), r2.xMin());
    float yMax = std::min(r1.yMax(), r2.yMax()), yMin = std::max(r1.yMin(), r2.yMin());
    // Corners (0, 0) and (2, 1) with sizes 4x4 and 4x2 give corner (2, 1), size 2x2.
    area = Rect{std::min(xMax, xMin), std::min(yMax, yMin), std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin)};
    return true;
}

}  // namespace VornUtils::RectExtensions
