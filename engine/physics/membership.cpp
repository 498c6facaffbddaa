// Bodies and colliders entering and leaving the world and Bullet, and the
// flush that settles pending changes before a step or a query.
#include <algorithm>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/physics/internal.h"

namespace eng::physics::detail {

namespace {
// Removes the first match and keeps the order of the rest; a pointer that is not in the vector is
// ignored.
template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// The classes have key functions, so each type_info is unique and an address
// compare is enough.
bool knownCollider(const std::type_info* t) {
    return t == &typeid(BoxCollider) || t == &typeid(SphereCollider) || t == &typeid(MeshCollider);
}
}  // namespace

// Matches the exact type, so a class derived from Rigidbody gives nullptr. The component must not
// be null, because typeid reads through it.
Rigidbody* asBody(Component* c) { return &typeid(*c) == &typeid(Rigidbody) ? static_cast<Rigidbody*>(c) : nullptr; }

// Tries the cheap exact-type check first. The slower dynamic_cast runs when foreignTypes is set,
// which callers pass from foreignComponents once a collider of some other class has entered the
// world.
Collider* asCollider(Component* c, bool foreignTypes) {
    if (knownCollider(&typeid(*c))) return static_cast<Collider*>(c);
    return foreignTypes ? dynamic_cast<Collider*>(c) : nullptr;
}

// Gives the object a slot and a new serial, and clears flags left from an earlier stay. Slots are
// reused, last freed first, but each entry takes the next serial. With three slots and slot 1
// free, the newcomer gets slot 1; with none free it gets slot 3 and the table grows to four.
void WorldImpl::takeSlot(PhysObject& po) {
    po.serial = nextSerial++;
    po.owner = po.kind == PhysObject::Kind::Body ? po.body->gameObject() : po.collider->gameObject();
    po.tf = po.owner->transform();
    po.syncQueued = po.listenQueued = po.captureQueued = false;
    po.listening = false;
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
    // The slot is released only if it still points at this object, so a second call cannot put the
    // same index on the free list twice.
    if (po.slot >= 0 && po.slot < static_cast<int>(slots.size()) && slots[static_cast<size_t>(po.slot)] == &po) {
        slots[static_cast<size_t>(po.slot)] = nullptr;
        freeSlots.push_back(po.slot);
    }
    po.slot = -1;
    // Serial 0 marks an object that is out of the world; queries skip such objects.
    po.serial = 0;
}

// The caller must make sure the object is not in Bullet yet, as nothing here checks. Layer and
// user indices are written before the add, because adding can already make the broadphase ask the
// filter about pairs.
void WorldImpl::addToBullet(PhysObject& po) {
    po.layer = clampLayer(po.owner->layer());
    // The contact pass reads these without touching our data.
    po.object->setUserIndex(po.slot);
    po.object->setUserIndex2(static_cast<int>(po.serial));
    // Pairs are chosen by the filter callback; group and mask only matter to queries.
    if (po.kind == PhysObject::Kind::Body) {
        auto* rb = static_cast<btRigidBody*>(po.object);
        dw->addRigidBody(rb, 1, -1);
        BodyData& d = po.body->data();
        BodyEntry& e = entryOf(d);
        e.rb = rb;
        e.kinematic = d.kinematic;
        d.pose = rb->getWorldTransform();
    } else {
        dw->addCollisionObject(po.object, 1, -1);
    }
    po.inBullet = true;
    // listeningObjects counts listeners that are in Bullet, so the add and the removal must each
    // adjust it by the same flag.
    if (po.listening) ++listeningObjects;
    changed();
}

void WorldImpl::removeFromBullet(PhysObject& po) {
    if (!po.inBullet) return;
    // Removal destroys manifolds: keep the contacts still to be delivered.
    if (delivering) extractAllPoints();
    if (po.kind == PhysObject::Kind::Body) {
        dw->removeRigidBody(static_cast<btRigidBody*>(po.object));
        // The entry stays in place without a Bullet body until addToBullet fills it again.
        entryOf(po.body->data()).rb = nullptr;
    } else {
        dw->removeCollisionObject(po.object);
    }
    po.inBullet = false;
    if (po.listening) --listeningObjects;
    changed();
}

// Wakes the dynamic objects whose bounding boxes overlap this one, so that a sleeping stack reacts
// when its support goes or changes. Call it before removeFromBullet, since removal also drops the
// pairs it searches. It walks the whole pair cache, so its cost grows with the world and not with
// the number of neighbours.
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

// Queues the object at most once, and does nothing without a slot. Slot and serial are stored
// instead of a pointer: if the slot is reused before the queue is read, the serials no longer
// match.
void WorldImpl::queueSync(PhysObject& po) {
    if (po.syncQueued || po.slot < 0) return;
    po.syncQueued = true;
    syncQueue.push_back({po.slot, po.serial});
}

void WorldImpl::queueListen(PhysObject& po) {
    if (po.listenQueued || po.slot < 0) return;
    po.listenQueued = true;
    listenQueue.push_back({po.slot, po.serial});
}

void WorldImpl::queueCapture(BodyData& d) {
    if (d.po.captureQueued || d.world != this) return;
    d.po.captureQueued = true;
    captureQueue.push_back(&d);
}

// Bodies and standalone colliders on the object are queued themselves. A collider that is part of
// a body has no Bullet object of its own, so a move queues the body it is attached to, while a
// layer change queues nothing for it.
void WorldImpl::queueObject(GameObject* go, bool transformChanged) {
    for (auto& comp : go->components()) {
        if (Rigidbody* rb = asBody(comp.get())) {
            if (rb->data().world == this) queueSync(rb->data().po);
        } else if (Collider* c = asCollider(comp.get(), foreignComponents)) {
            ColliderData& d = c->data();
            if (d.world != this) continue;
            if (d.listedStandalone)
                queueSync(d.po);
            else if (transformChanged && d.role == ColliderData::Role::Part && d.attached)
                queueSync(d.attached->data().po);  // a collider on a child moved
        }
    }
}

void WorldImpl::layerChanged(GameObject* go) {
    if (go->transform()->tracked()) queueObject(go, false);
}

void WorldImpl::componentsChanged(GameObject* go) {
    if (!go->transform()->tracked()) return;
    // Who can hear contacts: the object's own flags, a body gathering this
    // object's collider, and triggers following this object's body.
    ++listenerEpoch;
    for (auto& comp : go->components()) {
        if (Rigidbody* rb = asBody(comp.get())) {
            if (rb->data().world != this) continue;
            queueListen(rb->data().po);
            // Triggers that follow the body may sit on other objects, so they are looked up
            // through their attached body.
            for (Collider* c : standalones)
                if (c->data().attached == rb) queueListen(c->data().po);
        } else if (Collider* c = asCollider(comp.get(), foreignComponents)) {
            ColliderData& d = c->data();
            if (d.world != this) continue;
            if (d.listedStandalone)
                queueListen(d.po);
            else if (d.role == ColliderData::Role::Part && d.attached)
                queueListen(d.attached->data().po);
        }
    }
}

// Finds the nearest usable body, starting at the collider's own object and climbing the parents.
// Inactive, dying or ignored bodies are passed over, so a collider below a disabled body can
// attach to one further up.
Rigidbody* WorldImpl::findBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && !rb->isDestroying() && rb->isActiveAndEnabled() && rb->data().world == this) return rb;
        }
    }
    return nullptr;
}

// Looks from the innermost shape outwards for one that carries its collider in the user pointer.
// If none does, the collision object decides, with -1 for no child. A null wrapper gives null.
Collider* WorldImpl::colliderOf(const btCollisionObjectWrapper* wrap) {
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent)
        if (void* u = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(u);
    return wrap ? colliderOf(objectOf(wrap->getCollisionObject()), -1) : nullptr;
}

// dirtyListed keeps the body in the list once, however often it is marked. There is no world check
// here: callers make sure the body has entered.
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

// Registers the body and leaves its Bullet object to the next flush. A second body on the same
// object is turned away before anything is set, so its world stays null and a later leaveBody
// returns at once.
void WorldImpl::enterBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world) return;
    for (auto& comp : rb->gameObject()->components()) {
        auto* other = dynamic_cast<Rigidbody*>(comp.get());
        if (other && other != rb && other->data().world == this) {
            log::errorf("physics", "'{}' has a Rigidbody already; the second one is ignored", rb->gameObject()->name());
            return;
        }
    }
    d.world = this;
    d.fresh = true;
    ++listenerEpoch;
    takeSlot(d.po);
    d.po.tf->addTracking();
    d.entry = static_cast<int>(entries.size());
    entries.push_back({nullptr, &d, d.kinematic, false, false});
    // The colliders below are marked after d.world is set, because findBody accepts a body only
    // when it belongs to this world.
    markBody(rb);
    // Colliders below may have been static until now.
    for (Collider* c : rb->gameObject()->getComponentsInChildren<Collider>()) markCollider(c);
}

// Undoes enterBody. Waking neighbours and leaving Bullet come before the Bullet body is destroyed,
// and the slot is freed after that, since removal still needs the body and its entry.
void WorldImpl::leaveBody(Rigidbody* rb) {
    BodyData& d = rb->data();
    if (d.world != this) return;
    ++listenerEpoch;
    // While fresh is set, the stored velocities are left alone and nothing is read back from
    // Bullet.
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
    // Parts and following triggers alike lose their body and are marked, so the next flush finds
    // them another body further up or makes them standalone.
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
    d.po.tf->removeTracking();
    // The entry is blanked and not erased, because other bodies hold indices into this vector;
    // entryHoles records the gap.
    entries[static_cast<size_t>(d.entry)] = BodyEntry{};
    d.entry = -1;
    entryHoles = true;
    if (d.dirtyListed) eraseValue(dirtyBodies, rb);
    // The erase relies on captureQueued being true exactly while the body is in captureQueue;
    // otherwise find would return end(), which must not be erased.
    if (d.po.captureQueued) captureQueue.erase(std::find(captureQueue.begin(), captureQueue.end(), &d));
    d.po.captureQueued = false;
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
    d.po.tf->addTracking();
    // Nothing in these functions clears the flag again, so one foreign collider turns the
    // dynamic_cast path on for later lookups too.
    if (!knownCollider(&typeid(*c))) foreignComponents = true;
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
        // The body still has this collider among its parts, so it is taken out of Bullet and
        // marked for rebuilding.
        ++d.attached->data().po.colliderLeft;
        bodyChanged(d.attached);
    }
    d.role = ColliderData::Role::None;
    d.attached = nullptr;
    d.po.body = nullptr;
    freeSlot(d.po);
    d.po.tf->removeTracking();
    eraseValue(colliders, c);
    if (d.dirtyListed) eraseValue(dirtyColliders, c);
    d.dirtyListed = false;
    d.world = nullptr;
}

// Takes the body out of Bullet until flush rebuilds it. Repeated calls before that are cheap: the
// first one removes it and the rest find it already out and listed.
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
    // Set even outside a world, so a change made while the collider is disabled is not lost.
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

// A new solid collider under a body shows the order: resolving it lists the body in dirtyBodies,
// and the second loop builds that body in the same pass. Passes repeat while work adds more work,
// at most four times; what is left stays queued for the next flush.
void WorldImpl::flush() {
    if (refilterPending) doRefilter();
    // Colliders settle where they belong first; bodies then gather their parts.
    for (int guard = 0; guard < 4 && (!dirtyColliders.empty() || !dirtyBodies.empty()); ++guard) {
        // Indexed loop with a live size check, because resolving may append to the list and would
        // invalidate iterators. Clearing dirtyListed first lets an item be listed again while it
        // is handled.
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

// Decides the collider's role. A solid collider with a body above it becomes a part of that body.
// A trigger, or a collider without a body, becomes standalone, and attached then holds the body a
// trigger follows, or null.
void WorldImpl::resolveCollider(Collider* c) {
    ColliderData& d = c->data();
    if (d.world != this || !c->isActiveAndEnabled()) return;
    Rigidbody* body = findBody(c);
    if (body && !c->isTrigger()) {
        if (d.role == ColliderData::Role::Standalone) dropStandalone(c);
        // When the collider moves from one body to another, the old one must be rebuilt without it
        // too.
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

// Takes the collider out of Bullet and out of both lists. The role ends as None but attached is
// kept, so callers set or clear it themselves.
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
    if (d.following) {
        eraseValue(followers, c);
        d.following = false;
    }
    d.po.body = nullptr;
    d.role = ColliderData::Role::None;
}

void WorldImpl::doRefilter() {
    refilterPending = false;
    // Re-adding makes the broadphase ask the filter again for every pair.
    std::vector<PhysObject*> in;
    for (PhysObject* po : slots)
        if (po && po->inBullet) in.push_back(po);
    // Slot order depends on reuse, so sorting by serial re-adds objects in the order they entered:
    // serial 3 in slot 2 goes before serial 5 in slot 1.
    std::sort(in.begin(), in.end(), [](const PhysObject* a, const PhysObject* b) { return a->serial < b->serial; });
    // All objects leave before the first returns, so no pair survives with an old filter answer.
    for (PhysObject* po : in) removeFromBullet(*po);
    for (PhysObject* po : in) {
        addToBullet(*po);
        if (po->kind == PhysObject::Kind::Body) {
            // Applied after the add, because Bullet's addRigidBody may overwrite the body's
            // gravity with the world's.
            applyBodySettings(po->body->data());
            po->object->activate();  // sleeping bodies may have lost their support
        }
    }
}

}  // namespace eng::physics::detail
