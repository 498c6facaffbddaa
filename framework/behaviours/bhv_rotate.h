// Turns its node about its own axes by `angle` degrees per second on each axis.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace VornUtils {

class BhvRotate : public eng::Component {
public:
    eng::Vec3 angle;  // degrees per second about x, y, z

    void onUpdate() override;
    std::string typeName() const override { return "BhvRotate"; }
};

}  // namespace VornUtils
