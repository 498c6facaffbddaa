// Keeps its object's world rotation as it was when created, whatever the parent does.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class LockRotation : public eng::Component {
public:
    eng::Quat baseQuat = eng::Quat::identity();

    std::string typeName() const override { return "LockRotation"; }
    void onCreate() override { baseQuat = transform()->rotation(); }
    void onUpdate() override { transform()->setRotation(baseQuat); }
};
