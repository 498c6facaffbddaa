/*
 * Keeps a body's settings in BodyData, where they survive outside the physics world, and forwards
 * them to the Bullet body when there is one. Calls that need a Bullet body use ready, which may
 * build it; plain reads use live, which does not, and fall back to stored values or the transform.
 * Changes to the kinematic state or centre of mass request a rebuild through bodyChanged, while
 * moves are queued for the next sync. Changes to linear velocity also queue a capture, so the
 * world records the new value before the next step.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/internal.h"

namespace eng {

using physics::detail::BodyData;
using physics::detail::toBt;
using physics::detail::toQuat;
using physics::detail::toVec;

namespace {
// The Bullet body once it exists: a body added this frame is built on demand.
btRigidBody* ready(BodyData& d) {
    if (!d.world) return nullptr;
    // A flush builds pending bodies. The result can still be null afterwards, so callers have to
    // check it.
    if (!d.rb || d.fresh || d.needsBuild) d.world->flush();
    return d.rb ? d.rb.get() : nullptr;
}
// Does not flush, so it suits const getters. A fresh body counts as not live, and its stored
// values are used instead.
const btRigidBody* live(const BodyData& d) { return d.world && d.rb && !d.fresh ? d.rb.get() : nullptr; }
}  // namespace

Rigidbody::Rigidbody() : d_(std::make_unique<BodyData>(this)) {}

Rigidbody::~Rigidbody() {
    // World entries point into this body's data, so it has to leave before d_ is destroyed.
    if (d_->world) d_->world->leaveBody(this);
}

void Rigidbody::onEnable() { physics::detail::impl().enterBody(this); }

void Rigidbody::onDisable() {
    if (d_->world) d_->world->leaveBody(this);
}

// ---- settings ----------------------------------------------------------------

float Rigidbody::mass() const { return d_->mass; }

void Rigidbody::setMass(float kg) {
    // The negated comparison also catches NaN, which would otherwise reach Bullet.
    if (!(kg >= 1e-7f)) {
        log::warnf("physics", "Rigidbody on '{}': mass {} raised to 1e-7", gameObject() ? gameObject()->name() : "?",
                   kg);
        kg = 1e-7f;
    }
    // The old mass is needed for the ratio: going from 2 to 6 kg multiplies the inertia by 3.
    float old = d_->mass;
    d_->mass = kg;
    btRigidBody* rb = d_->world ? d_->rb.get() : nullptr;
    if (rb && !d_->fresh && !d_->kinematic) {
        // Same shape: inertia scales with the mass.
        btVector3 inertia = rb->getLocalInertia() * (kg / old);
        rb->setMassProps(kg, inertia);
        // Refreshes the world-space inverse inertia, which Bullet derives from the local values
        // just set.
        rb->updateInertiaTensor();
        d_->world->applyBodySettings(*d_);  // gravity is stored as a force
    }
}

float Rigidbody::drag() const { return d_->drag; }
float Rigidbody::angularDrag() const { return d_->angularDrag; }
bool Rigidbody::useGravity() const { return d_->useGravity; }
bool Rigidbody::isKinematic() const { return d_->kinematic; }
unsigned Rigidbody::constraints() const { return d_->constraints; }

void Rigidbody::setDrag(float drag) {
    // Negative and NaN values both end up as 0.
    d_->drag = drag > 0 ? drag : 0;
    if (d_->world && d_->rb) d_->world->applyBodySettings(*d_);
}

void Rigidbody::setAngularDrag(float drag) {
    d_->angularDrag = drag > 0 ? drag : 0;
    if (d_->world && d_->rb) d_->world->applyBodySettings(*d_);
}

void Rigidbody::setUseGravity(bool on) {
    d_->useGravity = on;
    if (d_->world && d_->rb) {
        d_->world->applyBodySettings(*d_);
        // A sleeping body would otherwise hang in place instead of starting to fall.
        if (on) d_->rb->activate();
    }
}

void Rigidbody::setConstraints(unsigned freezeFlags) {
    d_->constraints = freezeFlags & Freeze::All;
    if (d_->world && d_->rb) d_->world->applyBodySettings(*d_);
}

void Rigidbody::setKinematic(bool on) {
    // An unchanged value returns early, avoiding a needless rebuild.
    if (d_->kinematic == on) return;
    if (on) d_->velocity = d_->angularVelocity = Vec3{};
    d_->kinematic = on;
    if (d_->world) d_->world->bodyChanged(this);
}

// ---- velocity and forces -----------------------------------------------------

Vec3 Rigidbody::velocity() const {
    const btRigidBody* rb = live(*d_);
    return rb ? toVec(rb->getLinearVelocity()) : d_->velocity;
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* rb = live(*d_);
    return rb ? toVec(rb->getAngularVelocity()) : d_->angularVelocity;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (d_->kinematic) return;
    d_->velocity = v;
    if (btRigidBody* rb = live(*d_) ? d_->rb.get() : nullptr) {
        // The linear factor scales each world axis: a factor of (1, 0, 1) turns (2, 5, 0) into (2,
        // 0, 0). d_->velocity keeps the unscaled value.
        rb->setLinearVelocity(toBt(v) * rb->getLinearFactor());
        // Setting zero does not wake a sleeping body.
        if (v != Vec3{}) rb->activate();
        d_->world->queueCapture(*d_);
    }
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (d_->kinematic) return;
    d_->angularVelocity = w;
    if (btRigidBody* rb = live(*d_) ? d_->rb.get() : nullptr) {
        rb->setAngularVelocity(toBt(w) * rb->getAngularFactor());
        if (w != Vec3{}) rb->activate();
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // A zero force returns before the body is built or woken.
    if (d_->kinematic || force == Vec3{}) return;
    btRigidBody* rb = ready(*d_);
    if (!rb) return;  // not in the world: nothing to push
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s^2 on 4 kg is
        // applied as 12 N and yields 3 again.
        case ForceMode::Acceleration: rb->applyCentralForce(f * d_->mass); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, so mass plays no part; the factor must be applied by
            // hand here.
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
    rb->activate();
    d_->world->queueCapture(*d_);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (d_->kinematic || torque == Vec3{}) return;
    btRigidBody* rb = ready(*d_);
    if (!rb) return;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: world inertia * t.
            const btMatrix3x3& r = rb->getWorldTransform().getBasis();
            btVector3 local = rb->getLocalInertia();
            // Rotates the diagonal local inertia into world axes as R * diag(local) * R^T.
            // Unrotated, with local inertia (2, 3, 4), t = (0, 5, 0) becomes a torque of (0, 15,
            // 0).
            btMatrix3x3 inertia = r.scaled(local) * r.transpose();
            rb->applyTorque(inertia * t);
            break;
        }
        case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
    rb->activate();
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    // Building the body first lets worldCenterOfMass read the Bullet pose.
    if (d_->kinematic || !ready(*d_)) return;
    Vec3 at = worldCenterOfMass();
    float distance = Vec3::distance(at, centre);
    float falloff = 1;
    if (radius > 0) {
        if (distance > radius) return;
        // Falls linearly to 0 at the radius: at distance 4 of 10 the factor is 0.6, so a force of
        // 100 becomes 60.
        falloff = 1 - distance / radius;
    }
    // Only the direction uses the lowered centre; the falloff above uses the real one. With centre
    // at the origin and a modifier of 2, a body at (3, 0, 0) is pushed along (3, 2, 0), so it also
    // lifts.
    Vec3 from = centre - Vec3::up() * upwardsModifier;
    Vec3 dir = (at - from).normalized();
    if (dir == Vec3{}) return;
    addForce(dir * (force * falloff), mode);
}

// ---- pose ----------------------------------------------------------------------

Vec3 Rigidbody::position() const {
    if (const btRigidBody* rb = live(*d_)) {
        const btTransform& x = rb->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off: origin (5, 2,
        // 0) with com (0, 1, 0) and no rotation gives (5, 1, 0).
        return toVec(x.getOrigin()) - toQuat(x.getRotation()) * d_->com;
    }
    return transform()->position();
}

Quat Rigidbody::rotation() const {
    if (const btRigidBody* rb = live(*d_)) return toQuat(rb->getWorldTransform().getRotation());
    return transform()->rotation();
}

void Rigidbody::movePosition(Vec3 position) {
    if (!d_->world) {
        transform()->setPosition(position);
        return;
    }
    // Applied by the next sync, so a second call before then replaces the first. Position and
    // rotation have separate flags and can be combined in one move.
    d_->hasMovePosition = true;
    d_->movePosition = position;
    d_->world->queueSync(d_->po);
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!d_->world) {
        transform()->setRotation(rotation);
        return;
    }
    d_->hasMoveRotation = true;
    d_->moveRotation = rotation;
    d_->world->queueSync(d_->po);
}

Vec3 Rigidbody::centerOfMass() const {
    // Flushes a pending rebuild so that d_->com is up to date. Outside the world, an unset centre
    // reads as zero.
    ready(*d_);
    if (d_->world) return d_->com;
    return d_->customCom ? d_->customComValue : Vec3{};
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    d_->customCom = true;
    d_->customComValue = local;
    if (d_->world) d_->world->bodyChanged(this);
}

void Rigidbody::resetCenterOfMass() {
    if (!d_->customCom) return;
    d_->customCom = false;
    if (d_->world) d_->world->bodyChanged(this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* rb = live(*d_)) return toVec(rb->getWorldTransform().getOrigin());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

// ---- sleeping --------------------------------------------------------------------

void Rigidbody::sleep() {
    btRigidBody* rb = ready(*d_);
    if (!rb || d_->kinematic) return;
    // Velocities are cleared so that the body has no leftover motion when something wakes it.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
    d_->world->queueCapture(*d_);
}

void Rigidbody::wakeUp() {
    // The true argument forces activation, which Bullet otherwise skips for static and kinematic
    // objects.
    if (btRigidBody* rb = ready(*d_)) rb->activate(true);
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* rb = live(*d_);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::inWorld() const { return d_->world != nullptr; }

}  // namespace eng
