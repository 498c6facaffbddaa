/*
 * Scales the turn by frame time, so 90 degrees per second over 0.02 s turns 1.8.
 */
#include "framework/behaviours/bhv_rotate.h"

#include "engine/scene/gameobject.h"
#include "engine/time/time.h"

namespace VornUtils {

void BhvRotate::onUpdate() { transform()->rotate(angle * eng::Time::deltaTime(), eng::Space::Self); }

}  // namespace VornUtils
