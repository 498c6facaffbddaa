/*
 * Recomputes the place and turn of each child from its position in the child list, keeping no
 * state between calls apart from the warning. Each child starts from a base direction, is turned
 * about the circle's axis and is pushed out by the radius in world space. Its own rotation is then
 * either reset or aimed at the centre.
 */
#include "framework/behaviours/bhv_circle_layout.h"

#include <cmath>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

void BhvCircleLayout::UpdateLayout() {
    const std::vector<eng::Transform*>& children = transform()->children();
    if (children.empty()) return;
    // Dividing by the count, not count - 1, keeps the last child off the first: 4 children step 90
    // degrees and end at 270.
    const float step = mode == AverageFill ? ONE_CIRCLE / static_cast<float>(children.size()) : spacing;
    const bool horizontal = circleAxis == Horizontal;
    const eng::Vec3 axis = horizontal ? eng::Vec3::up() : eng::Vec3::forward();
    const eng::Vec3 base = horizontal ? eng::Vec3::forward() : eng::Vec3::up();
    const eng::Vec3 centre = transform()->position();
    for (size_t i = 0; i < children.size(); ++i) {
        eng::Transform* child = children[i];
        const eng::Quat turn = eng::Quat::angleAxis(step * static_cast<float>(i) + offset, axis);
        child->setPosition(centre + turn * base * radius);
        if (!lookAtToPivot) {
            child->setRotation(eng::Quat::identity());  // up is world up, forward world forward
            continue;
        }
        // Read after the child has been moved, so the direction fits its new place; the limit
        // below is a squared length, about 1e-6 units.
        const eng::Vec3 toNode = centre - child->position();
        if (toNode.sqrMagnitude() < 1e-12f) {
            degenerate_.warn(*this, "a child sits on the centre it should look at; its turn is skipped");
            continue;
        }
        child->setRotation(horizontal ? eng::Quat::fromToRotation(eng::Vec3::up(), toNode)
                                      : eng::Quat::lookRotation(toNode));
    }
}

}  // namespace VornUtils
