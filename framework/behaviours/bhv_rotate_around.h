// Orbits its node about the line through pivot's position along rotateAxis,
// `speed` degrees per second. The axis has no default direction: until it is
// set (or without a pivot) the node stays put and that is logged once.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvRotateAround : public eng::Component {
public:
    eng::Ref<eng::GameObject> pivot;
    eng::Vec3 rotateAxis;  // world space
    float speed = 0;       // degrees per second

    void onUpdate() override;
    std::string typeName() const override { return "BhvRotateAround"; }

private:
    LogOnce degenerate_;
};

}  // namespace VornUtils
