/*
 * Each running frame refreshes the target from the followed object, updates the speed, tests for
 * arrival, then moves and turns the node. MoveTo and MoveToObject set the target and start the
 * run, and arrival or Stop ends it. The gap measured before the move serves both the arrival test
 * and the heading.
 */
#include "framework/behaviours/bhv_move_to.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace VornUtils {

void BhvMoveTo::setSpeed(float s, float max, float accel) {
    speed = s;
    speedMax = max;
    acceleration = accel;
}

void BhvMoveTo::MoveToObject(eng::GameObject* object) {
    targetObject = object;
    _isRunning = true;
}

void BhvMoveTo::MoveTo(eng::Vec3 position) {
    // Cleared because onUpdate would otherwise overwrite targetPos with the object's position.
    targetObject = nullptr;
    targetPos = position;
    _isRunning = true;
}

void BhvMoveTo::onStart() {
    if (activeAtStart) _isRunning = true;
}

void BhvMoveTo::onUpdate() {
    if (!_isRunning) return;
    const float dt = eng::Time::deltaTime();
    // Without an object the last targetPos stands.
    if (targetObject) targetPos = targetObject->transform()->position();
    // Never below 0, even with a speedMax below 0.
    speed = std::max(0.0f, std::min(speed + dt * acceleration, speedMax));
    eng::Transform* t = transform();
    const eng::Vec3 from = t->position();
    const eng::Vec3 gap = targetPos - from;
    if (!followForever && std::fabs(gap.x) <= closeLimitRange && std::fabs(gap.y) <= closeLimitRange &&
        std::fabs(gap.z) <= closeLimitRange)
        _isRunning = false;  // this frame's move still happens
    // Comes after the arrival test, so a node already in range stops running even at zero speed.
    if (dt == 0 || speed == 0) return;
    // The step is capped at the remaining distance, so a fast node lands on the target and does
    // not overshoot.
    t->setPosition(eng::Vec3::moveTowards(from, targetPos, dt * speed));
    if (!isRotateToTarget) return;
    // Faces the way it went, so landing on the target keeps the last heading.
    if (gap.sqrMagnitude() < 1e-12f) {
        onTarget_.warn(*this, "the node is on its target, which gives no direction to face; turn skipped");
        return;
    }
    t->setRotation(eng::Quat::lookRotation(gap));
}

}  // namespace VornUtils
