// A pooled particle effect: when its effect stops (or its lifetime runs out) it
// returns itself to EffectManager's pool named like its object. Every setter
// returns the component, so calls chain:
//   EffectManager::Instace->GetParticles("boom", true, 0)->SetLoop(false)->Reset();
#pragma once

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "engine/render/particle_system.h"

namespace VornUtils {

class BhvParticlesCtrl : public eng::Component {
public:
    // The object's particle system, looked up on each call; none if it has none.
    eng::ParticleSystem* particle() const;

    // Loops or not; a non-looping effect recycles itself when it stops.
    BhvParticlesCtrl* SetLoop(bool loop);
    // Recycle when the effect stops (true) or leave it (false).
    BhvParticlesCtrl* SetAutoRecycle(bool autoRecycle);
    // Positive: recycle after that many seconds of game time, ignoring the stop.
    // Zero: recycle when the effect stops.
    BhvParticlesCtrl* SetLifeTime(float lifetime);
    BhvParticlesCtrl* SetTransform(eng::Vec3 localScale, eng::Vec3 localPosition, eng::Vec3 localAngles);
    // Plays the effect from the start.
    BhvParticlesCtrl* Reset();

    // Whether a stop of the effect returns it to its pool.
    bool reportsStop() const { return reportStop_; }

    // A copy taken from its pool again plays again, as it did when first shown.
    void onEnable() override;
    void onUpdate() override;
    // A copy back in its pool forgets any lifetime left.
    void onDisable() override;

private:
    void OnEffectStopped();
    void Recycle();

    bool reportStop_ = true;
    bool wasPlaying_ = false;
    float lifeLeft_ = -1;  // seconds until the lifetime recycles it; negative: none
};

}  // namespace VornUtils
