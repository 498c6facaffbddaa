#include "framework/pools/bhv_particles_ctrl.h"

#include "engine/base/log.h"
#include "engine/time/time.h"
#include "framework/pools/effect_manager.h"

namespace VornUtils {

eng::ParticleSystem* BhvParticlesCtrl::particle() const {
    return gameObject() ? gameObject()->getComponent<eng::ParticleSystem>() : nullptr;
}

BhvParticlesCtrl* BhvParticlesCtrl::SetLoop(bool loop) {
    if (eng::ParticleSystem* ps = particle()) ps->looping = loop;
    reportStop_ = !loop;
    return this;
}

BhvParticlesCtrl* BhvParticlesCtrl::SetAutoRecycle(bool autoRecycle) {
    reportStop_ = autoRecycle;
    return this;
}

BhvParticlesCtrl* BhvParticlesCtrl::SetLifeTime(float lifetime) {
    // Counted in onUpdate rather than by a delayed sequence: recycling deactivates
    // this object, which must not happen from inside a sequence it owns.
    if (lifetime > 0) {
        reportStop_ = false;
        lifeLeft_ = lifetime;
    } else {
        reportStop_ = true;
        lifeLeft_ = -1;
    }
    return this;
}

BhvParticlesCtrl* BhvParticlesCtrl::SetTransform(eng::Vec3 localScale, eng::Vec3 localPosition,
                                                 eng::Vec3 localAngles) {
    eng::Transform* t = transform();
    t->setLocalScale(localScale);
    t->setLocalPosition(localPosition);
    t->setLocalEulerAngles(localAngles);
    return this;
}

BhvParticlesCtrl* BhvParticlesCtrl::Reset() {
    if (eng::ParticleSystem* ps = particle()) {
        ps->stop(true);
        ps->play();
    }
    return this;
}

void BhvParticlesCtrl::onEnable() {
    wasPlaying_ = false;
    // The system plays on its own only the first time; a reused copy is restarted here.
    eng::ParticleSystem* ps = particle();
    if (ps && ps->playOnAwake && ps->started() && !ps->isPlaying()) {
        ps->clear();
        ps->play();
    }
}

void BhvParticlesCtrl::onDisable() { lifeLeft_ = -1; }

void BhvParticlesCtrl::onUpdate() {
    if (lifeLeft_ > 0) {
        lifeLeft_ -= eng::Time::deltaTime();
        if (lifeLeft_ <= 0) {
            lifeLeft_ = -1;
            Recycle();
            return;
        }
    }
    // The stop report: the frame after the effect went from playing to stopped.
    eng::ParticleSystem* ps = particle();
    bool playing = ps && ps->isPlaying();
    bool stopped = wasPlaying_ && !playing;
    wasPlaying_ = playing;
    if (stopped) OnEffectStopped();
}

void BhvParticlesCtrl::OnEffectStopped() {
    if (reportStop_) Recycle();
}

void BhvParticlesCtrl::Recycle() {
    EffectManager* manager = EffectManager::Instace.get();
    if (!manager) {
        eng::log::warnf("BhvParticlesCtrl", "'{}' stopped but there is no EffectManager to return it to",
                        gameObject()->name());
        return;
    }
    manager->PutParticles(gameObject(), gameObject()->name());
}

}  // namespace VornUtils
