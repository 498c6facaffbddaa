// One blast, made by the prop manager (a black-cube touch, the bomb, the
// hammer's strike). On its first frame every cube whose collider lies within
// `damageRange` and whose distance ratio a = distance / damageRange is below
// 0.5 gets an explosion impulse of strength (1 - c) x `power`, c being a
// clamped to damageDecay ... 1 (when damageDecay exceeds 1, c is damageDecay:
// the hammer's 1.7 pulls toward the blast). It removes no cube and is gone 3 s
// later.
//
// Template wiring: `explodeParticles` is an effect object (a ParticleSystem on
// it or its children), moved under the blast and played when `isBoomPartic`.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class Boom : public eng::Component {
public:
    static constexpr float kLifeSeconds = 3.0f;

    float damageRange = 2.0f;
    float damageDecay = 0.5f;
    float power = 50.0f;
    eng::Ref<eng::GameObject> explodeParticles;
    bool isBoomPartic = false;

    std::string typeName() const override { return "Boom"; }
    void onStart() override;

    // The strength (1 - c) x power a cube at that distance gets; 0 when it gets none.
    float StrengthAt(float distance) const;
    // Cubes pushed so far by this blast (for tests and the run's counts).
    int Pushed() const { return pushed_; }

private:
    int pushed_ = 0;
};
