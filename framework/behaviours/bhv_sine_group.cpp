/*
 * Copies the group's settings onto every child's BhvSine at creation, reusing one that is already
 * there, then restarts its wave.
 */
#include "framework/behaviours/bhv_sine_group.h"

#include "engine/scene/gameobject.h"

namespace VornUtils {

void BhvSineGroup::onCreate() {
    // A copy: adding components never reorders children, but stay safe.
    const std::vector<eng::Transform*> children = transform()->children();
    for (eng::Transform* child : children) {
        eng::GameObject* go = child->gameObject();
        BhvSine* sine = go->getComponent<BhvSine>();
        if (!sine) sine = go->addComponent<BhvSine>();
        sine->period = period;
        sine->wave = wave;
        sine->movement = movement;
        sine->setMagnitude(magnitude);
        sine->periodOffset = periodOffset + intervalTime * static_cast<float>(child->siblingIndex());
        // Init turns periodOffset into the starting phase, so it follows the assignments: period 4
        // and a total offset of 1 s start a quarter cycle in.
        sine->Init();
    }
}

}  // namespace VornUtils
