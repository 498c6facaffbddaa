// Jitters its node around a position for a while: around the origin it
// remembered when the shake began, or (moveingMode) around wherever the node
// is each frame. With decayMode the jitter dies down by `damping` each 1/60 s
// and stops once every amplitude is below 0.01. A shake that ends, by time or
// by decay, puts the node back exactly on its origin (by time not in
// moveingMode, which has no place to return to).
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace VornUtils {

class BhvShake : public eng::Component {
public:
    bool moveingMode = false;
    bool decayMode = false;
    float damping = 0.01f;
    float shakeTime = 0.5f;  // seconds, when Shake is given no time
    eng::Vec3 intensity{0.05f, 0.05f, 0.05f};
    eng::Vec3 _intensity;  // amplitudes now
    eng::Vec3 _originPos;
    bool isShaking = false;
    float _timer = 0.5f;

    // time <= 0 shakes for shakeTime; amplitudes are intensity x intensityScale.
    // A shake already running keeps its origin.
    void Shake(float time, float intensityScale);
    void OnEventShake() { Shake(0.5f, 1); }

    void onCreate() override;
    void onUpdate() override;

    std::string typeName() const override { return "BhvShake"; }

private:
    void finish();
};

}  // namespace VornUtils
