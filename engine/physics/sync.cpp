// Bodies and colliders entering and leaving the world, (re)building their Bullet
// objects, and keeping transforms and bodies in sync both ways.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/internal.h"

namespace eng::physics::detail {

namespace {
template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Approximate inertia of a compound: child inertias turned into the body frame
// (diagonal only) plus the parallel-axis term, mass shared by volume.
btVector3 compoundInertia(const BodyData& d, float mass) {
    const btCompoundShape& cmp = *d.compound;
    float total = 0;
    for (Collider* c : d.colliders) total += c->data().volume;
    btVector3 sum(0, 0, 0);
    int n = cmp.getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        float share = total > 0 ? d.colliders[static_cast<size_t>(i)]->data().volume / total : 1.0f / n;
        float m = mass * share;
        btVector3 local(0, 0, 0);
        cmp.getChildShape(i)->calculateLocalInertia(m, local);
        const btTransform& x = cmp.getChildTransform(i);
        const btMatrix3x3& r = x.getBasis();
        btVector3 p = x.getOrigin();
        for (int row = 0; row < 3; ++row) {
            btScalar v = 0;
            for (int k = 0; k < 3; ++k) v += r[row][k] * r[row][k] * local[k];
            v += m * (p.length2() - p[row] * p[row]);
            sum[row] += v;
        }
    }
    return sum;
}
}  // namespace

// ---- slots and Bullet membership ---------------------------------------------

void WorldImpl::takeSlot(PhysObject& po) {
    po.serial = nextSerial++;
    po.owner = po.kind == PhysObject::Kind::Body ? po.body->gameObject() : po.collider->gameObject();
    if (!freeSlots.empty()) {
        po.slot = freeSlots.back();
        freeSlots.pop_back();
        slots[static_cast<size_t>(po.slot)] = &po;
    } else {
        po.slot = static_cast<int>(slots.size());
        slots.push_back(&po);
    }
}

void WorldImpl::freeSlot(PhysObject& po) {
    if (po.slot >= 0 && po.slot < static_cast<int>(slots.size()) && slots[static_cast<size_t>(po.slot)] == &po) {
        slots[static_cast<size_t>(po.slot)] = nullptr;
        freeSlots.push_back(po.slot);
    }
    po.slot = -1;
    po.serial = 0;
}

void WorldImpl::addToBullet(PhysObject& po) {
    po.layer = clampLayer(po.owner->layer());
    // The contact pass reads these without touching our data.
    po.object->setUserIndex(po.slot);
    po.object->setUserIndex2(static_cast<int>(po.serial));
    // Pairs are chosen by the filter callback; group and mask only matter to queries.
    if (po.kind == PhysObject::Kind::Body)
        dw->addRigidBody(static_cast<btRigidBody*>(po.object), 1, -1);
    else
        dw->addCollisionObject(po.object, 1, -1);
    po.inBullet = true;
}

void WorldImpl::removeFromBullet(PhysObject& po) {
    if (!po.inBullet) return;
    // Removal destroys manifolds: keep the contacts still to be delivered.
    if (delivering) extractAllPoints();
    if (po.kind == PhysObject::Kind::Body)
        dw->removeRigidBody(static_cast<btRigidBody*>(po.object));
    else
        dw->removeCollisionObject(po.object);
    po.inBullet = false;
}

void WorldImpl::wakeTouching(const btCollisionObject* co) {
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    int n = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (int i = 0; i < n; ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        btCollisionObject* other = a == co ? b : (b == co ? a : nullptr);
        if (other && !other->isStaticOrKinematicObject()) other->activate();
    }
}

Rigidbody* WorldImpl::findBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && !rb->isDestroying() && rb->isActiveAndEnabled() && rb->data().world == this) return rb;
        }
    }
    return nullptr;
}

Collider* WorldImpl::colliderOf(const btCollisionObjectWrapper* wrap) {
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent)
        if (void* u = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(u);
    return wrap ? colliderOf(objectOf(wrap->getCollisionObject()), -1) : nullptr;
}

// ---- entering and leaving ------------------------------------------------------

void WorldImpl::markBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    d.needsBuild = true;
    if (!d.dirtyListed) {
        d.dirtyListed = true;
        dirtyBodies.push_back(rb);
    }
}

void WorldImpl::markCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this || d.dirtyListed) return;
    d.dirtyListed = true;
    dirtyColliders.push_back(c);
}

void WorldImpl::enterBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world) return;
    d.world = this;
    d.fresh = true;
    ++listenerEpoch;
    takeSlot(d.po);
    bodies.push_back(rb);
    markBody(rb);
    // Colliders below may have been static until now.
    for (Collider* c : rb->gameObject()->getComponentsInChildren<Collider>()) markCollider(c);
}

void WorldImpl::leaveBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world != this) return;
    ++listenerEpoch;
    if (d.rb && !d.fresh) {
        // Kept for re-entry.
        d.velocity = toVec(d.rb->getLinearVelocity());
        d.angularVelocity = toVec(d.rb->getAngularVelocity());
    }
    if (d.po.inBullet) {
        wakeTouching(d.rb.get());
        removeFromBullet(d.po);
    }
    d.rb.reset();  // a fresh body on re-entry: no stale forces or contacts
    d.po.object = nullptr;
    d.compound.reset();
    for (Collider* c : colliders) {
        ColliderData& cd = c->data();
        if (cd.attached != rb) continue;
        if (cd.role == ColliderData::Role::Standalone) dropStandalone(c);
        cd.attached = nullptr;
        cd.role = ColliderData::Role::None;
        markCollider(c);
    }
    d.colliders.clear();
    d.watched.clear();
    d.po.mainCollider = nullptr;
    d.po.compound = false;
    freeSlot(d.po);
    eraseValue(bodies, rb);
    if (d.dirtyListed) eraseValue(dirtyBodies, rb);
    d.dirtyListed = false;
    d.needsBuild = false;
    d.hasMovePosition = d.hasMoveRotation = false;
    d.world = nullptr;
}

void WorldImpl::enterCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world) return;
    d.world = this;
    d.role = ColliderData::Role::None;
    ++listenerEpoch;
    takeSlot(d.po);
    colliders.push_back(c);
    markCollider(c);
}

void WorldImpl::leaveCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this) return;
    ++listenerEpoch;
    if (d.role == ColliderData::Role::Standalone) {
        dropStandalone(c);
    } else if (d.role == ColliderData::Role::Part && d.attached) {
        bodyChanged(d.attached);
    }
    d.role = ColliderData::Role::None;
    d.attached = nullptr;
    d.po.body = nullptr;
    freeSlot(d.po);
    eraseValue(colliders, c);
    if (d.dirtyListed) eraseValue(dirtyColliders, c);
    d.dirtyListed = false;
    d.world = nullptr;
}

void WorldImpl::bodyChanged(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world != this) return;
    if (d.po.inBullet) {
        wakeTouching(d.rb.get());
        removeFromBullet(d.po);
    }
    markBody(rb);
}

void WorldImpl::colliderChanged(Collider* c) {
    ColliderData& d = c->data();
    d.shapeDirty = true;
    if (d.world != this) return;
    if (d.role == ColliderData::Role::Standalone && d.po.inBullet) {
        wakeTouching(d.object.get());
        removeFromBullet(d.po);
    } else if (d.role == ColliderData::Role::Part && d.attached) {
        bodyChanged(d.attached);
    }
    markCollider(c);
}

// ---- building ------------------------------------------------------------------

void WorldImpl::flush() {
    if (refilterPending) doRefilter();
    // Colliders settle where they belong first; bodies then gather their parts.
    for (int guard = 0; guard < 4 && (!dirtyColliders.empty() || !dirtyBodies.empty()); ++guard) {
        for (size_t i = 0; i < dirtyColliders.size(); ++i) {
            Collider* c = dirtyColliders[i];
            c->data().dirtyListed = false;
            resolveCollider(c);
        }
        dirtyColliders.clear();
        for (size_t i = 0; i < dirtyBodies.size(); ++i) {
            Rigidbody* rb = dirtyBodies[i];
            rb->data().dirtyListed = false;
            if (rb->data().needsBuild) buildBody(rb);
        }
        dirtyBodies.clear();
    }
}

void WorldImpl::resolveCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this || !c->isActiveAndEnabled()) return;
    Rigidbody* body = findBody(c);
    if (body && !c->isTrigger()) {
        if (d.role == ColliderData::Role::Standalone) dropStandalone(c);
        if (d.role == ColliderData::Role::Part && d.attached && d.attached != body) bodyChanged(d.attached);
        d.role = ColliderData::Role::Part;
        d.attached = body;
        bodyChanged(body);
        return;
    }
    if (d.role == ColliderData::Role::Part && d.attached) bodyChanged(d.attached);
    d.role = ColliderData::Role::Standalone;
    d.attached = body;
    buildStandalone(c);
}

void WorldImpl::dropStandalone(Collider* c) {
    ColliderData& d = c->data();
    if (d.po.inBullet) {
        wakeTouching(d.object.get());
        removeFromBullet(d.po);
    }
    if (d.listedStandalone) {
        eraseValue(standalones, c);
        d.listedStandalone = false;
    }
    d.po.body = nullptr;
    d.role = ColliderData::Role::None;
}

bool WorldImpl::ensureShape(Collider* c, Vec3 scale, bool forDynamic) {
    ColliderData& d = c->data();
    if (d.shape && !d.shapeDirty && d.shapeScale == scale && d.shapeForDynamic == forDynamic) return d.shapeValid;
    // Nothing in Bullet uses the old shape now: its owner left Bullet first.
    d.shape.reset();
    float volume = 0;
    btCollisionShape* s = c->makeShape(scale, forDynamic, volume);
    d.shapeDirty = false;
    d.shapeScale = scale;
    d.shapeForDynamic = forDynamic;
    d.shapeValid = s != nullptr;
    if (!s) return false;
    s->setUserPointer(c);
    d.shape.reset(s);
    d.volume = volume;
    return true;
}

void WorldImpl::applyMaterial(btCollisionObject* co, const Collider* c) {
    PhysicMaterial m = c ? c->material() : PhysicMaterial{};
    co->setFriction(std::max(0.0f, m.friction));
    co->setRestitution(std::clamp(m.bounciness, 0.0f, 1.0f));
}

void WorldImpl::applyBodySettings(BodyData& d) {
    btRigidBody& rb = *d.rb;
    rb.setDamping(dampingFor(d.drag), dampingFor(d.angularDrag));
    if (d.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(settings.gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    unsigned f = d.constraints;
    rb.setLinearFactor(btVector3(f & Freeze::PositionX ? 0 : 1, f & Freeze::PositionY ? 0 : 1,
                                 f & Freeze::PositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(f & Freeze::RotationX ? 0 : 1, f & Freeze::RotationY ? 0 : 1,
                                  f & Freeze::RotationZ ? 0 : 1));
    rb.setSleepingThresholds(settings.sleepLinearVelocity, settings.sleepAngularVelocity);
    applyMaterial(&rb, d.colliders.empty() ? nullptr : d.colliders.front());
}

void WorldImpl::buildBody(Rigidbody* self) {
    BodyData& d = self->data();
    d.needsBuild = false;
    if (d.world != this || !self->isActiveAndEnabled()) return;
    if (d.po.inBullet) {
        wakeTouching(d.rb.get());
        removeFromBullet(d.po);
    }
    Transform* t = self->transform();
    Vec3 pos = t->position();
    Quat rot = t->rotation();
    Vec3 scale = absVec(t->lossyScale());
    bool forDynamic = !d.kinematic;

    d.colliders.clear();
    d.watched.clear();
    for (Collider* c : self->gameObject()->getComponentsInChildren<Collider>()) {
        ColliderData& cd = c->data();
        if (cd.world != this || c->isTrigger() || !c->isActiveAndEnabled() || findBody(c) != self) continue;
        if (cd.role == ColliderData::Role::Standalone) dropStandalone(c);
        cd.role = ColliderData::Role::Part;
        cd.attached = self;
        Vec3 cscale = c->transform() == t ? scale : absVec(c->transform()->lossyScale());
        if (ensureShape(c, cscale, forDynamic)) d.colliders.push_back(c);
    }

    // One collider on the body's own object: its shape is the body's, the
    // centre of mass sits at its centre.
    d.po.mainCollider = d.colliders.empty() ? nullptr : d.colliders.front();
    btCollisionShape* shape = nullptr;
    Vec3 ownCenter = d.colliders.size() == 1 ? Vec3::scale(d.colliders[0]->center(), scale) : Vec3{};
    bool single = d.colliders.size() == 1 && d.colliders[0]->transform() == t &&
                  (!d.customCom || d.customComValue == ownCenter);
    btVector3 inertia(0, 0, 0);
    float mass = d.kinematic ? 0.0f : d.mass;
    if (d.colliders.empty()) {
        if (!d.empty) d.empty = std::make_unique<btCompoundShape>(false, 0);
        d.compound.reset();
        shape = d.empty.get();
        d.com = d.customCom ? d.customComValue : Vec3{};
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 1 m sphere
    } else if (single) {
        d.compound.reset();
        shape = d.colliders[0]->data().shape.get();
        d.com = ownCenter;
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    } else {
        Quat inv = rot.inverse();
        std::vector<Vec3> centres;
        std::vector<Quat> turns;
        Vec3 weighted{};
        float total = 0;
        for (Collider* c : d.colliders) {
            Transform* ct = c->transform();
            Vec3 local = inv * (ct->transformPoint(c->center()) - pos);
            centres.push_back(local);
            turns.push_back((inv * ct->rotation()).normalized());
            weighted += local * c->data().volume;
            total += c->data().volume;
            if (ct != t) d.watched.push_back({c, ct->version()});
        }
        Vec3 autoCom = total > 0 ? weighted / total : Vec3{};
        if (total <= 0) {
            for (Vec3 p : centres) autoCom += p;
            autoCom /= static_cast<float>(centres.size());
        }
        d.com = d.customCom ? d.customComValue : autoCom;
        d.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(d.colliders.size()));
        for (size_t i = 0; i < d.colliders.size(); ++i)
            d.compound->addChildShape(btTransform(toBt(turns[i]), toBt(centres[i] - d.com)),
                                      d.colliders[i]->data().shape.get());
        shape = d.compound.get();
        if (mass > 0) inertia = compoundInertia(d, mass);
    }

    d.po.compound = d.compound != nullptr;
    bool created = false;
    if (!d.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        d.rb = std::make_unique<btRigidBody>(info);
        d.rb->setUserPointer(&d.po);
        d.po.object = d.rb.get();
        created = true;
    } else {
        d.rb->setCollisionShape(shape);
        d.rb->setMassProps(mass, inertia);
    }
    btRigidBody& rb = *d.rb;
    if (d.kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();

    btTransform x(toBt(rot), toBt(pos + rot * d.com));
    rb.setWorldTransform(x);
    rb.setInterpolationWorldTransform(x);
    d.po.syncedVersion = t->version();
    d.builtScale = scale;
    d.po.dynamic = !d.kinematic;
    d.po.trigger = false;
    addToBullet(d.po);
    refreshListenFlag(d.po);
    applyBodySettings(d);  // after adding: Bullet resets gravity when a body is added

    if (d.fresh || created) {
        if (!d.kinematic) {
            rb.setLinearVelocity(toBt(Vec3::scale(d.velocity, toVec(rb.getLinearFactor()))));
            rb.setAngularVelocity(toBt(Vec3::scale(d.angularVelocity, toVec(rb.getAngularFactor()))));
        }
        d.fresh = false;
    }
    rb.activate(true);
    d.wasActive = true;
    d.preVelocity = toVec(rb.getLinearVelocity());
    wakeTouching(&rb);
}

void WorldImpl::buildStandalone(Collider* c) {
    ColliderData& d = c->data();
    if (d.po.inBullet) {
        wakeTouching(d.object.get());
        removeFromBullet(d.po);
    }
    Transform* t = c->transform();
    if (!ensureShape(c, absVec(t->lossyScale()), false)) return;
    if (!d.object) {
        d.object = std::make_unique<btCollisionObject>();
        d.object->setUserPointer(&d.po);
        d.po.object = d.object.get();
    }
    btCollisionObject& co = *d.object;
    co.setCollisionShape(d.shape.get());
    int flags = co.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body follows it; everything else stands still.
    flags |= d.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    co.setCollisionFlags(flags);
    co.forceActivationState(d.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    applyMaterial(&co, c);
    btTransform x(toBt(t->rotation()), toBt(t->transformPoint(c->center())));
    co.setWorldTransform(x);
    co.setInterpolationWorldTransform(x);
    d.po.syncedVersion = t->version();
    d.po.trigger = c->isTrigger();
    d.po.body = d.attached;
    d.po.dynamic = false;
    addToBullet(d.po);
    refreshListenFlag(d.po);
    if (!d.listedStandalone) {
        d.listedStandalone = true;
        standalones.push_back(c);
    }
    wakeTouching(&co);
}

void WorldImpl::doRefilter() {
    refilterPending = false;
    // Re-adding makes the broadphase ask the filter again for every pair.
    std::vector<PhysObject*> in;
    for (PhysObject* po : slots)
        if (po && po->inBullet) in.push_back(po);
    std::sort(in.begin(), in.end(), [](const PhysObject* a, const PhysObject* b) { return a->serial < b->serial; });
    for (PhysObject* po : in) removeFromBullet(*po);
    for (PhysObject* po : in) {
        addToBullet(*po);
        if (po->kind == PhysObject::Kind::Body) {
            applyBodySettings(po->body->data());
            po->object->activate();  // sleeping bodies may have lost their support
        }
    }
}

// ---- transforms in -----------------------------------------------------------

void WorldImpl::syncTransforms() {
    flush();
    // One pass over what is in Bullet; anything that needs rebuilding leaves
    // Bullet here and is rebuilt, at its current pose, by the flush after.
    for (size_t i = 0; i < bodies.size(); ++i) syncBody(bodies[i]);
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

void WorldImpl::syncBody(Rigidbody* rb) {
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
    d.preVelocity = toVec(d.rb->getLinearVelocity());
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

// ---- poses out ---------------------------------------------------------------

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
