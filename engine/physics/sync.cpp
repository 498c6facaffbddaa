// Transforms and bodies in sync both ways: changed transforms into Bullet
// before a step, simulated poses back to transforms after it.
#include "engine/physics/internal.h"
#include "engine/scene/runtime.h"

namespace eng::physics::detail {

void WorldImpl::syncTransforms(bool beforeStep) {
    flush();
    if (entryHoles) compactEntries();
    // Only what changed since the last sync is visited; anything that needs
    // rebuilding leaves Bullet here and is rebuilt, at its current pose, by the
    // flush after.
    takeChangedTransforms();
    runSyncQueue();
    runListenQueue();
    flush();
    if (beforeStep) captureVelocities();
}

void WorldImpl::takeChangedTransforms() {
    Runtime* rt = Runtime::existing();
    if (!rt || rt->changedTransforms().empty()) return;
    const std::vector<Transform*>& changed = rt->changedTransforms();
    for (size_t i = 0; i < changed.size(); ++i)
        if (Transform* t = changed[i]) queueObject(t->gameObject(), true);
    rt->clearChangedTransforms();
}

void WorldImpl::runSyncQueue() {
    if (syncQueue.empty()) return;
    size_t deferred = 0;
    for (size_t i = 0; i < syncQueue.size(); ++i) {
        QueuedRef r = syncQueue[i];
        PhysObject* po = queued(r);
        if (!po) continue;
        po->syncQueued = false;
        if (po->kind == PhysObject::Kind::Body) {
            Rigidbody* rb = po->body;
            syncBody(rb);
            // A move asked of a body that is being rebuilt waits for the next sync.
            BodyData& d = rb->data();
            if ((d.hasMovePosition || d.hasMoveRotation) && !po->syncQueued) {
                po->syncQueued = true;
                syncQueue[deferred++] = r;
            }
        } else {
            syncStandalone(po->collider);
        }
    }
    syncQueue.resize(deferred);
}

void WorldImpl::runListenQueue() {
    for (size_t i = 0; i < listenQueue.size(); ++i) {
        PhysObject* po = queued(listenQueue[i]);
        if (!po) continue;
        po->listenQueued = false;
        // Out of Bullet: the build sets the flag.
        if (po->inBullet) refreshListenFlag(*po);
    }
    listenQueue.clear();
}

void WorldImpl::captureVelocities() {
    for (BodyData* d : captureQueue) {
        d->po.captureQueued = false;
        if (d->po.inBullet) d->preVelocity = toVec(d->rb->getLinearVelocity());
    }
    captureQueue.clear();
}

void WorldImpl::compactEntries() {
    size_t w = 0;
    for (size_t r = 0; r < entries.size(); ++r) {
        if (!entries[r].data) continue;
        if (r != w) {
            entries[w] = entries[r];
            entries[w].data->entry = static_cast<int>(w);
        }
        ++w;
    }
    entries.resize(w);
    entryHoles = false;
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

void WorldImpl::syncBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (!d.po.inBullet) return;
    Transform* t = d.po.tf;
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
    checkLayer(d.po, d.po.owner);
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
    checkLayer(d.po, d.po.owner);
}

void WorldImpl::bodyMoved(Rigidbody* self) {
    BodyData& d = self->data();
    btRigidBody& rb = *d.rb;
    Transform* t = d.po.tf;
    if (t->version() != d.po.syncedVersion) {
        // Game code placed the object: teleport, keeping the velocity.
        Vec3 pos = t->position();
        Quat rot = t->rotation();
        btTransform x(toBt(rot), toBt(pos + rot * d.com));
        rb.setWorldTransform(x);
        rb.setInterpolationWorldTransform(x);
        poseChanged(rb, d.pose, x);
        d.pose = x;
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
        poseChanged(rb, d.pose, x);
        d.pose = x;
        entryOf(d).moveApplied = true;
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
    const btTransform from = co.getWorldTransform();
    co.setWorldTransform(x);
    if (!d.attached) co.setInterpolationWorldTransform(x);
    poseChanged(co, from, x);
    d.po.syncedVersion = t->version();
    dw->updateSingleAabb(&co);
    if (!d.attached) wakeTouching(&co);
}

void WorldImpl::writeBack() {
    Runtime* rt = Runtime::existing();
    bodiesStill = true;
    // A sleeping body costs one look at its Bullet activation state.
    for (BodyEntry& e : entries) {
        if (!e.rb) continue;
        const bool active = e.rb->isActive();
        // One more write after falling asleep: the last step still moved it.
        const bool moved = active || e.wasActive;
        const bool write = e.kinematic ? e.moveApplied : moved || e.moveApplied;
        e.wasActive = active;
        e.moveApplied = false;
        if (!moved && !write) continue;
        bodiesStill = false;
        BodyData& d = *e.data;
        // Its velocity may have changed: read it before the next step.
        if (moved) queueCapture(d);
        if (!write) continue;
        const btTransform& x = e.rb->getWorldTransform();
        if (!(x == d.pose)) {
            poseChanged(*e.rb, d.pose, x);
            d.pose = x;
        }
        Quat rot = toQuat(x.getRotation());
        Transform* t = d.po.tf;
        t->setPositionAndRotation(toVec(x.getOrigin()) - rot * d.com, rot);
        d.po.syncedVersion = t->version();
        // In line with Bullet now: nothing for the next sync to do (other
        // children it moved along stay listed).
        if (rt) rt->unlistChangedTransform(t);
        for (auto& w : d.watched) {
            Transform* ct = w.collider->transform();
            ct->position();  // settles the chain so later changes bump the version
            w.version = ct->version();
            if (rt) rt->unlistChangedTransform(ct);
        }
    }
    // Triggers on bodies follow them at the next sync (their transforms may
    // have been taken off the list above).
    for (Collider* c : followers)
        if (c->transform()->version() != c->data().po.syncedVersion) queueSync(c->data().po);
}

}  // namespace eng::physics::detail
