/*
 * Ties collider components to the physics world: enabling enters it, and disabling or destruction
 * leaves it. Setters that affect the shape ignore equal values, then go through shapeChanged,
 * which marks the cached shape stale and tells the world if there is one. Material changes skip
 * that path and are written straight to the live Bullet object.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal.h"

namespace eng {

using physics::detail::ColliderData;
using physics::detail::WorldImpl;

Collider::Collider() : d_(std::make_unique<ColliderData>(this)) {}

Collider::~Collider() { releasePhysics(); }

void Collider::releasePhysics() {
    if (d_->world) d_->world->leaveCollider(this);
    // The collision object holds a raw pointer to the shape, so it goes first.
    d_->object.reset();
    d_->shape.reset();
}

void Collider::onEnable() { physics::detail::impl().enterCollider(this); }

void Collider::onDisable() {
    if (d_->world) d_->world->leaveCollider(this);
}

void Collider::shapeChanged() {
    // Set even outside the world, so a later build does not reuse the old shape.
    d_->shapeDirty = true;
    if (d_->world) d_->world->colliderChanged(this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    if (center_ == c) return;
    center_ = c;
    shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    material_ = m;
    ColliderData& d = *d_;
    if (!d.world) return;
    // Friction and bounciness change in place.
    if (d.role == ColliderData::Role::Standalone && d.object) {
        d.world->applyMaterial(d.object.get(), this);
    } else if (d.role == ColliderData::Role::Part && d.attached) {
        auto& bd = d.attached->data();
        // Only the first collider's material counts for a body, matching applyBodySettings.
        if (bd.rb && !bd.colliders.empty() && bd.colliders.front() == this) d.world->applyMaterial(bd.rb.get(), this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (d_->world && d_->role != ColliderData::Role::None) return d_->attached;
    if (!d_->world) return nullptr;
    // In the world but not yet given a role, so the owner is looked up.
    return d_->world->findBody(this);
}

bool Collider::inWorld() const {
    const ColliderData& d = *d_;
    if (!d.world) return false;
    if (d.role == ColliderData::Role::Standalone) return d.po.inBullet;
    if (d.role == ColliderData::Role::Part && d.attached) {
        const auto& bd = d.attached->data();
        for (Collider* c : bd.colliders)
            if (c == this) return bd.po.inBullet;
    }
    return false;
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) { setCenter(center); }

void BoxCollider::setSize(Vec3 s) {
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) { setCenter(center); }

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

}  // namespace eng
