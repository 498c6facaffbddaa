// Transforms and bodies in sync both ways: changed transforms into Bullet
// before a step, simulated poses back to transforms after it.
#include "engine/physics/internal.h"

namespace eng::physics::detail {

void WorldImpl::syncTransforms(bool beforeStep) {
    flush();
    // One pass over what is in Bullet; anything that needs rebuilding leaves
    // Bullet here and is rebuilt, at its current pose, by the flush after.
    for (size_t i = 0; i < bodies.size(); ++i) syncBody(bodies[i], beforeStep);
    for (size_t i = 0; i < standalones.size(); ++i) syncStandalone(standalones[i]);
    flush();
}

void WorldImpl::checkLayer(PhysObject& po, const GameObject* owner) {
    int layer = clampLayer(owner->layer());
    if (layer == po.layer) return;
    // Pairs must be filtered again: leave and re-enter the broadphase. What
    // rested on it, or it on something, must notice.
    wakeTouching(po.object);
    removeFromBullet(po);
    addToBullet(po);
    if (po.kind == PhysObject::Kind::Body) {
        applyBodySettings(po.body->data());
        po.object->activate();
    }
}

void WorldImpl::syncBody(Rigidbody* rb, bool beforeStep) {
    BodyData& d = rb->data();
    if (!d.po.inBullet) return;
    Transform* t = rb->transform();
    if (t->version() != d.po.syncedVersion && absVec(t->lossyScale()) != d.builtScale) {
        bodyChanged(rb);
        return;
    }
    for (auto& w : d.watched) {
        if (w.collider->transform()->version() == w.version) continue;
        // A child collider moved (or changed parent): rebuild the body.
        markCollider(w.collider);
        bodyChanged(rb);
        return;
    }
    if (t->version() != d.po.syncedVersion || d.hasMovePosition || d.hasMoveRotation) bodyMoved(rb);
    checkLayer(d.po, rb->gameObject());
    refreshListenFlag(d.po);
    if (beforeStep) d.preVelocity = toVec(d.rb->getLinearVelocity());
}

void WorldImpl::syncStandalone(Collider* c) {
    ColliderData& d = c->data();
    if (!d.po.inBullet) return;
    Transform* t = c->transform();
    if (t->version() != d.po.syncedVersion) {
        Rigidbody* body = findBody(c);
        // Re-parented under or away from a body, or scaled: rebuild.
        if (body != d.attached || (body && !c->isTrigger()) || absVec(t->lossyScale()) != d.shapeScale) {
            colliderChanged(c);
            return;
        }
        standaloneMoved(c);
    }
    checkLayer(d.po, c->gameObject());
    refreshListenFlag(d.po);
}

void WorldImpl::bodyMoved(Rigidbody* self) {
    BodyData& d = self->data();
    btRigidBody& rb = *d.rb;
    Transform* t = self->transform();
    if (t->version() != d.po.syncedVersion) {
        // Game code placed the object: teleport, keeping the velocity.
        Vec3 pos = t->position();
        Quat rot = t->rotation();
        btTransform x(toBt(rot), toBt(pos + rot * d.com));
        rb.setWorldTransform(x);
        rb.setInterpolationWorldTransform(x);
        d.po.syncedVersion = t->version();
        rb.activate(true);
        dw->updateSingleAabb(&rb);
        wakeTouching(&rb);
    }
    if (d.hasMovePosition || d.hasMoveRotation) {
        const btTransform& cur = rb.getWorldTransform();
        Quat rot = d.hasMoveRotation ? d.moveRotation.normalized() : toQuat(cur.getRotation());
        Vec3 pos = d.hasMovePosition ? d.movePosition : toVec(cur.getOrigin()) - toQuat(cur.getRotation()) * d.com;
        btTransform x(toBt(rot), toBt(pos + rot * d.com));
        rb.setWorldTransform(x);
        // A kinematic body sweeps there (Bullet derives its velocity); a dynamic one is placed.
        if (!d.kinematic) rb.setInterpolationWorldTransform(x);
        d.moveApplied = true;
        d.hasMovePosition = d.hasMoveRotation = false;
        rb.activate(true);
        dw->updateSingleAabb(&rb);
    }
}

void WorldImpl::standaloneMoved(Collider* c) {
    ColliderData& d = c->data();
    btCollisionObject& co = *d.object;
    Transform* t = c->transform();
    btTransform x(toBt(t->rotation()), toBt(t->transformPoint(c->center())));
    co.setWorldTransform(x);
    if (!d.attached) co.setInterpolationWorldTransform(x);
    d.po.syncedVersion = t->version();
    dw->updateSingleAabb(&co);
    if (!d.attached) wakeTouching(&co);
}

void WorldImpl::writeBack() {
    for (Rigidbody* rb : bodies) {
        BodyData& d = rb->data();
        if (!d.po.inBullet) continue;
        bool write;
        if (d.kinematic) {
            write = d.moveApplied;
        } else {
            // One more write after falling asleep: the last step still moved it.
            bool active = d.rb->isActive();
            write = active || d.wasActive || d.moveApplied;
            d.wasActive = active;
        }
        d.moveApplied = false;
        if (!write) continue;
        const btTransform& x = d.rb->getWorldTransform();
        Quat rot = toQuat(x.getRotation());
        Transform* t = rb->transform();
        t->setPositionAndRotation(toVec(x.getOrigin()) - rot * d.com, rot);
        d.po.syncedVersion = t->version();
        for (auto& w : d.watched) {
            w.collider->transform()->position();  // settles the chain so later changes bump the version
            w.version = w.collider->transform()->version();
        }
    }
}

}  // namespace eng::physics::detail
