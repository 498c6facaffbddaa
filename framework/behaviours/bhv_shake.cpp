/*
 * Offsets the node's local position by a fresh random amount each frame while a shake runs. Shake
 * sets the timer, the amplitudes and, for a new shake, the origin; onUpdate counts down and may
 * shrink the amplitudes before applying them. The timer is tested before any jitter, so the ending
 * frame adds none.
 */
#include "framework/behaviours/bhv_shake.h"

#include "engine/base/random.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"

namespace VornUtils {

void BhvShake::onCreate() {
    _originPos = transform()->localPosition();
    _intensity = intensity;
}

void BhvShake::Shake(float time, float intensityScale) {
    // Mid-shake the node is displaced, and taking that position as the origin would make it drift
    // with each repeated shake.
    if (!isShaking) _originPos = transform()->localPosition();
    _timer = time > 0 ? time : shakeTime;
    _intensity = intensity * intensityScale;
    isShaking = true;
}

void BhvShake::finish() {
    isShaking = false;
    transform()->setLocalPosition(_originPos);
}

void BhvShake::onUpdate() {
    if (!isShaking) return;
    const float dt = eng::Time::deltaTime();
    _timer -= dt;
    if (_timer <= 0) {
        isShaking = false;
        if (!moveingMode) transform()->setLocalPosition(_originPos);
        return;
    }
    const eng::Vec3 r{eng::random::range(-1.0f, 1.0f), eng::random::range(-1.0f, 1.0f),
                      eng::random::range(-1.0f, 1.0f)};
    if (decayMode) {
        // Scaled by frame time: at 60 frames per second with damping 0.01, an amplitude of 0.05
        // becomes 0.0495. At 0.01 or below it drops to 0.
        auto decay = [&](float& a) { a = a > 0.01f ? a - 60 * dt * damping * a : 0.0f; };
        decay(_intensity.x);
        decay(_intensity.y);
        decay(_intensity.z);
        if (_intensity.x < 0.01f && _intensity.y < 0.01f && _intensity.z < 0.01f) {
            finish();
            return;
        }
    }
    const eng::Vec3 base = moveingMode ? transform()->localPosition() : _originPos;
    transform()->setLocalPosition(base + eng::Vec3::scale(r, _intensity));
}

}  // namespace VornUtils
