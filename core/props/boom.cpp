/*
 * Pushes nearby cubes once and then removes itself. onStart places and plays the effect, asks
 * physics for the colliders in range, gives each cube with a body the impulse StrengthAt works
 * out, and starts the timed removal. The maker must set the fields before onStart runs, as nothing
 * applies them later.
 */
#include "core/props/boom.h"

#include <algorithm>

#include "core/arena/block_ctrl.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/sequence/sequence.h"

namespace {

constexpr const char* kLogContext = "Boom";

void playEffect(eng::GameObject* effect) {
    if (auto* p = effect->getComponent<eng::ParticleSystem>()) p->play();
    for (eng::Transform* t : effect->transform()->children())
        if (auto* p = t->gameObject()->getComponent<eng::ParticleSystem>()) p->play();
}

eng::Sequence destroyLater(eng::GameObject* go, float seconds) {
    co_await eng::wait(seconds);
    eng::destroy(go);
}

}  // namespace

float Boom::StrengthAt(float distance) const {
    if (damageRange <= 0) return 0.0f;
    const float a = distance / damageRange;
    if (a >= 0.5f) return 0.0f;
    // With range 2, decay 0.5 and power 50, a cube at distance 0.8 has a = 0.4, so c = 0.5 and it
    // gets 25; at 1.0, a = 0.5 and it gets 0. A decay of 1.7 gives (1 - 1.7) x 50 = -35; it has
    // its own branch because std::clamp needs a lower bound no higher than the upper.
    const float c = damageDecay > 1.0f ? damageDecay : std::clamp(a, damageDecay, 1.0f);
    return (1.0f - c) * power;
}

void Boom::onStart() {
    eng::Transform* t = transform();
    const eng::Vec3 at = t->position();
    if (isBoomPartic && explodeParticles) {
        eng::GameObject* effect = explodeParticles.get();
        effect->transform()->setParent(t, false);
        effect->transform()->setPosition(at);
        effect->transform()->setLocalScale(eng::Vec3::one() * (damageRange * 0.25f));
        effect->setActive(true);
        playEffect(effect);
    }
    if (damageRange <= 0) {
        eng::log::warnf(kLogContext, "a blast of radius {} pushes nothing", damageRange);
    } else {
        for (eng::Collider* c : eng::physics::overlapSphere(at, damageRange)) {
            eng::GameObject* go = c->gameObject();
            if (!go->getComponent<BlockCtrl>()) continue;
            auto* body = go->getComponent<eng::Rigidbody>();
            if (!body) continue;
            const float strength = StrengthAt((go->transform()->position() - at).magnitude());
            // Only zero is skipped: a negative strength is a pull and must go through.
            if (strength == 0.0f) continue;
            // The physics explosion falls off with distance on top of this and is
            // safe at the centre: a body on the blast point gets no direction, not a NaN.
            body->addExplosionForce(strength, at, damageRange, 1.0f, eng::ForceMode::Impulse);
            ++pushed_;
        }
    }
    // Outside the range check, so a blast that pushes nothing is removed too.
    eng::startSequence(this, destroyLater(gameObject(), kLifeSeconds));
}
