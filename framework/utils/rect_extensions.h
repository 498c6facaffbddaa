#pragma once

#include "framework/utils/rect.h"

namespace VornUtils::RectExtensions {

// Whether r1 and r2 overlap (rectangles that only share an edge do not); area
// gets the overlap, or all zeros when there is none.
bool Intersects(const Rect& r1, const Rect& r2, Rect& area);

}  // namespace VornUtils::RectExtensions
