// Pointer picking for the input layer: the object whose collider a physics ray
// from the main camera through the screen point hits first (triggers count,
// layers outside the camera's culling mask do not).
#pragma once

#include "engine/base/math.h"

namespace eng {
class GameObject;
}

namespace eng::render {

GameObject* pickWithMainCamera(Vec2 screenPos);
// Makes pickWithMainCamera the input layer's picker.
void installPhysicsPicking();

}  // namespace eng::render
