// A half-line in world space, as made by Camera::screenPointToRay.
#pragma once

#include "engine/base/math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
