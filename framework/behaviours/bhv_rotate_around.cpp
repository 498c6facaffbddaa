/*
 * Swings the node about the pivot's position as read each frame, so the orbit's centre follows a
 * moving pivot.
 */
#include "framework/behaviours/bhv_rotate_around.h"

#include <cmath>

#include "engine/time/time.h"

namespace VornUtils {

void BhvRotateAround::onUpdate() {
    if (!pivot) {
        degenerate_.warn(*this, "no pivot to orbit; staying put");
        return;
    }
    const eng::Vec3 unit = rotateAxis.normalized();
    // Summing the components lets one isfinite call catch a NaN or infinity in any of them.
    if (unit.sqrMagnitude() == 0 || !std::isfinite(unit.x + unit.y + unit.z)) {
        degenerate_.warn(*this, "rotation axis has no length; staying put");
        return;
    }
    transform()->rotateAround(pivot->transform()->position(), unit, speed * eng::Time::deltaTime());
}

}  // namespace VornUtils
