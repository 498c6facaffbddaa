// Moves its node toward a fixed point or a followed object at a speed that
// changes by `acceleration` per second, held to 0 ... speedMax, and turns it
// to face where it goes. It stops once within closeLimitRange of the target
// on every axis, unless followForever.
//
// A node that starts a frame on its target has nowhere to face: the turn is
// skipped and logged once (the move still lands it).
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvMoveTo : public eng::Component {
public:
    eng::Ref<eng::GameObject> targetObject;
    eng::Vec3 targetPos;
    bool _isRunning = false;
    bool activeAtStart = false;
    float speed = 1;
    float speedMax = 1;
    float acceleration = 0;
    bool isRotateToTarget = true;
    float closeLimitRange = 0.001f;
    bool followForever = false;

    void setSpeed(float speed, float speedMax, float accel);
    // Follows the object's position; running.
    void MoveToObject(eng::GameObject* object);
    // A fixed point (world space); running.
    void MoveTo(eng::Vec3 position);
    void Stop() { _isRunning = false; }

    void onStart() override;
    void onUpdate() override;

    std::string typeName() const override { return "BhvMoveTo"; }

private:
    LogOnce onTarget_;
};

}  // namespace VornUtils
