// Tween tests run through the real runtime: objects are created in the scene
// and frames are stepped with runtime().frame().
#pragma once

#include <string>

#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"
#include "support/runtime_fixture.h"

namespace cmtest {

class TweenTest : public RuntimeTest {
protected:
    static eng::Transform* makeObject(const std::string& name = "obj", eng::Vec3 localPosition = {}) {
        eng::GameObject* go = eng::GameObject::create(name);
        go->transform()->setLocalPosition(localPosition);
        return go->transform();
    }
    // Frames needed for `seconds` at `dt`, counting the frame that reaches it.
    static int framesFor(double seconds, double dt = kFrame) {
        return static_cast<int>(seconds / dt + 0.5);
    }
};

// Equal rotations (q and -q are the same rotation) to within `degrees`.
inline bool sameRotation(eng::Quat a, eng::Quat b, float degrees = 0.1f) {
    return eng::Quat::angle(a, b) <= degrees;
}

}  // namespace cmtest
