/*
 * Activates the children whose sibling index is below the count and spaces the active ones along
 * the direction in world space. setCount clamps the count to the children present and then lays
 * out. Activation comes before the direction check, so the right number of children shows even
 * when none can be placed.
 */
#include "framework/behaviours/bhv_line_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/gameobject.h"

namespace VornUtils {

void BhvLineLayout::setCount(int c) {
    _count = std::clamp(c, 0, transform()->childCount());
    UpdateLayout();
}

void BhvLineLayout::UpdateLayout() {
    const std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* child : children) child->gameObject()->setActive(child->siblingIndex() < _count);
    const eng::Vec3 unit = direction.normalized();
    if (unit.sqrMagnitude() == 0 || !std::isfinite(unit.x + unit.y + unit.z)) {
        degenerate_.warn(*this, "direction has no length; children not placed");
        return;
    }
    // With pivot 0.5, a count of 3 gives a = 1 and centre 1; a count of 4 gives a = 2 and centre
    // 1.5. Child n then sits (n - centre) grid steps from the node.
    const int a = static_cast<int>(std::floor(pivot * static_cast<float>(_count)));
    // Odd rows put a child on the node; even rows straddle it.
    const float centre = _count % 2 == 1 ? static_cast<float>(a) : static_cast<float>(a) - 0.5f;
    const eng::Vec3 origin = transform()->position();
    int n = 0;
    for (eng::Transform* child : children) {
        if (!child->gameObject()->activeSelf()) continue;
        child->setPosition(origin + unit * (gridSize * (static_cast<float>(n) - centre)));
        ++n;
    }
}

}  // namespace VornUtils
