/*
 * Adds an offset supplied by the caller to one chosen part of the node's transform: a position
 * axis, an angle or a scale. AfterInit reads the resting value, and UpdateFromPhase writes that
 * value plus the offset. For positions and angles it also compares the current value with the one
 * it last left, so movement by other code shifts the resting value and is kept.
 */
#include "framework/behaviours/bhv_sine.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

namespace {

// These range tests and the index casts below depend on the order in which Movement declares its
// values.
bool isPosition(Movement m) { return m >= Movement::horizontal && m <= Movement::depth; }
bool isAngle(Movement m) { return m >= Movement::eulerX && m <= Movement::eulerZ; }
bool isKnown(Movement m) { return m >= Movement::horizontal && m <= Movement::value; }

// x mod 180, then into -90 ... 90.
float foldPitch(float x) {
    // fmod keeps the sign of x: 350 gives 170 and then -10, while -100 stays and becomes 80.
    x = std::fmod(x, 180.0f);
    if (x > 90) x -= 180;
    if (x < -90) x += 180;
    return x;
}

}  // namespace

float BhvSine::read() const {
    const eng::Transform* t = transform();
    if (isPosition(movement)) return t->localPosition()[static_cast<int>(movement)];
    if (isAngle(movement)) return t->localEulerAngles()[static_cast<int>(movement) - static_cast<int>(Movement::eulerX)];
    switch (movement) {
        case Movement::scale:
        // Uniform scale is read from x alone, though write sets all three axes to the same value.
        case Movement::scaleX: return t->localScale().x;
        case Movement::scaleY: return t->localScale().y;
        case Movement::scaleZ: return t->localScale().z;
        default: return 0;
    }
}

void BhvSine::write(float v) {
    eng::Transform* t = transform();
    auto set = [](eng::Vec3 e, int axis, float v) {
        (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = v;
        return e;
    };
    if (isPosition(movement)) {
        t->setLocalPosition(set(t->localPosition(), static_cast<int>(movement), v));
    } else if (isAngle(movement)) {
        const int axis = static_cast<int>(movement) - static_cast<int>(Movement::eulerX);
        // Only the x angle is folded; the other two are written as given.
        t->setLocalEulerAngles(set(t->localEulerAngles(), axis, axis == 0 ? foldPitch(v) : v));
    } else if (movement == Movement::scale) {
        t->setLocalScale({v, v, v});
    } else if (movement >= Movement::scaleX && movement <= Movement::scaleZ) {
        t->setLocalScale(set(t->localScale(), static_cast<int>(movement) - static_cast<int>(Movement::scaleX), v));
    }
}

void BhvSine::AfterInit() {
    if (!isKnown(movement)) {
        eng::log::error("BhvSine", "Invalid sin movement type");
    } else {
        initialValue = read();
    }
    // Both start equal, so the first update sees only movement made since this point.
    lastKnownValue = initialValue;
}

void BhvSine::UpdateFromPhase(float v) {
    if (!isKnown(movement) || movement == Movement::value) return;
    if (isPosition(movement) || isAngle(movement)) {
        const float now = read();
        // Angles read back in [0, 360): compare them the short way round.
        const float moved = isAngle(movement) ? eng::deltaAngle(lastKnownValue, now) : now - lastKnownValue;
        // If the node was left at 5.2 and is now at 7.2, a resting value of 5 becomes 7. For
        // angles, 359 to 1 counts as 2, not -358.
        if (moved != 0) initialValue += moved;
        write(initialValue + v);
        // Read back, not taken from the sum, because a folded or wrapped angle can differ from
        // what was written and would look like outside movement next time.
        lastKnownValue = read();
    } else {
        // Scales are not tracked, so a change made elsewhere is overwritten here.
        write(initialValue + v);
    }
}

void BhvSine::SetMovement(Movement m) {
    // Must be set first, since AfterInit reads the resting value of the current movement.
    movement = m;
    AfterInit();
}

}  // namespace VornUtils
