// Contacts: read once per step from Bullet's manifolds, sorted by the entry
// order of the two objects, compared with the previous step's pairs, and
// delivered as begin / stay / end to the components on both sides.
#include <algorithm>

#include "engine/physics/internal.h"
#include "engine/scene/runtime.h"

namespace eng::physics::detail {

namespace {
// The lower serial sits in the upper 32 bits: a key of (3 << 32) | 7 gives 3 here and 7 from
// highSerial.
uint32_t lowSerial(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t highSerial(uint64_t key) { return static_cast<uint32_t>(key & 0xFFFFFFFFu); }

bool liveObject(const GameObject* go) { return go && go->activeInHierarchy() && !go->isDestroying(); }

bool lessRecord(const ManifoldRecord& x, const ManifoldRecord& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
}

// A side that cannot move this step: a static collider (kept asleep), a body
// asleep in Bullet, or a trigger following such a body.
bool restingSide(const btCollisionObject* co) {
    if (co->isStaticObject()) return true;
    const int state = co->getActivationState();
    if (state == ISLAND_SLEEPING) return true;
    if (state != DISABLE_DEACTIVATION) return false;
    const PhysObject* po = WorldImpl::objectOf(co);
    if (!po || po->kind != PhysObject::Kind::Standalone || !po->body) return false;
    const btRigidBody* rb = po->body->data().rb.get();
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

// The bit of the hook an event calls.
unsigned hookBit(ContactEvent event, bool trigger) {
    const unsigned bit = event == ContactEvent::Begin ? ContactMask::Begin
                         : event == ContactEvent::Stay ? ContactMask::Stay
                                                       : ContactMask::End;
    return trigger ? bit << 3 : bit;
}
static_assert(ContactMask::Begin << 3 == ContactMask::TriggerBegin && ContactMask::End << 3 == ContactMask::TriggerEnd);
}  // namespace

unsigned WorldImpl::handlers(ListenerCache& cache, const GameObject* go) const {
    size_t n = go->components().size();
    if (cache.epoch != listenerEpoch || cache.count != n) {
        cache.epoch = listenerEpoch;
        cache.count = n;
        cache.mask = 0;
        cache.each = 0;
        for (size_t k = 0; k < n; ++k) {
            const unsigned m = go->components()[k]->contactMask();
            cache.mask |= m;
            if (k < ListenerCache::kPacked) cache.each |= static_cast<uint64_t>(m) << (6 * k);
        }
    }
    return cache.mask;
}

void WorldImpl::refreshListenFlag(PhysObject& po) {
    bool any = handlers(po.listeners, po.owner) != 0;
    if (!any && po.kind == PhysObject::Kind::Body && po.compound) {
        for (Collider* c : po.body->data().colliders) {
            PhysObject& cpo = c->data().po;
            if (cpo.owner != po.owner && handlers(cpo.listeners, cpo.owner) != 0) {
                any = true;
                break;
            }
        }
    } else if (!any && po.kind == PhysObject::Kind::Standalone && po.body) {
        PhysObject& bpo = po.body->data().po;
        any = bpo.owner != po.owner && handlers(bpo.listeners, bpo.owner) != 0;
    }
    setListening(po, any);
}

void WorldImpl::setListening(PhysObject& po, bool on) {
    po.object->setUserIndex3(on ? 1 : 0);
    if (po.listening == on) return;
    po.listening = on;
    ++listenFlagChanges;
    if (po.inBullet) listeningObjects += on ? 1 : -1;
}

void WorldImpl::collectContacts() {
    records.clear();
    points.clear();
    if (listeningObjects == 0) {
        // No manifold could pass the listener test below; pairs still open end.
        current.clear();
        resting.valid = false;
        return;
    }
    const float offset = settings.contactOffset;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        // Slot and serial sit in the Bullet objects' user indices (-1 when not ours).
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getUserIndex() < 0 || b->getUserIndex() < 0) continue;
        // Nobody on either side can listen: nothing to track. A listener added
        // later sees the contact begin.
        if ((a->getUserIndex3() | b->getUserIndex3()) <= 0) continue;
        int first = -1;
        for (int k = 0; k < np; ++k)
            if (m->getContactPoint(k).getDistance() <= offset) {
                first = k;
                break;
            }
        if (first < 0) continue;
        const uint32_t sa = static_cast<uint32_t>(a->getUserIndex2()), sb = static_cast<uint32_t>(b->getUserIndex2());
        const bool swap = sa > sb;
        const btManifoldPoint& p = m->getContactPoint(first);
        ManifoldRecord r;
        r.key = swap ? (static_cast<uint64_t>(sb) << 32) | sa : (static_cast<uint64_t>(sa) << 32) | sb;
        r.order = static_cast<uint32_t>(i);
        r.manifold = m;
        r.firstPoint = kNoPoints;
        r.pointCount = 0;
        r.childLo = swap ? p.m_index1 : p.m_index0;
        r.childHi = swap ? p.m_index0 : p.m_index1;
        r.slotLo = swap ? b->getUserIndex() : a->getUserIndex();
        r.slotHi = swap ? a->getUserIndex() : b->getUserIndex();
        r.swap = swap;
        r.resting = restingSide(a) && restingSide(b);
        records.push_back(r);
    }
    sortRecords();
    current.clear();
    for (uint32_t i = 0; i < records.size(); ++i) {
        const ManifoldRecord& r = records[i];
        if (!current.empty() && current.back().key == r.key) {
            ++current.back().recordCount;
            current.back().resting = current.back().resting && r.resting;
            continue;
        }
        current.push_back({r.key, r.slotLo, r.slotHi, r.childLo, r.childHi, i, 1, r.resting});
    }
    // Read before delivery: whatever a callback changes moves these on.
    resting.valid = std::all_of(current.begin(), current.end(), [](const ContactPair& p) { return p.resting; });
    resting.version = version;
    resting.listenerEpoch = listenerEpoch;
    resting.listenFlagChanges = listenFlagChanges;
    resting.listeningObjects = listeningObjects;
    resting.manifolds = n;
    resting.contactOffset = offset;
}

bool WorldImpl::contactsAtRest() const {
    // Bullet leaves the manifolds of pairs whose sides all sleep untouched;
    // any pose placed, object entering or leaving, or listener changing moves
    // one of these on.
    return bodiesStill && resting.valid && resting.version == version && resting.listenerEpoch == listenerEpoch &&
           resting.listenFlagChanges == listenFlagChanges && resting.listeningObjects == listeningObjects &&
           resting.manifolds == dispatcher->getNumManifolds() && resting.contactOffset == settings.contactOffset;
}

void WorldImpl::sortRecords() {
    // Manifolds keep their places from step to step while their pairs last,
    // and a pile's pairs mostly do: then last step's order sorts this step's
    // records too, and only a comparison of the two lists is paid.
    const size_t n = records.size();
    bool same = lastCollected.size() == n;
    for (size_t i = 0; same && i < n; ++i) same = lastCollected[i] == Collected{records[i].key, records[i].order};
    if (!same) {
        lastCollected.resize(n);
        for (size_t i = 0; i < n; ++i) lastCollected[i] = {records[i].key, records[i].order};
        sortedOrder.resize(n);
        for (size_t i = 0; i < n; ++i) sortedOrder[i] = static_cast<uint32_t>(i);
        std::sort(sortedOrder.begin(), sortedOrder.end(),
                  [&](uint32_t x, uint32_t y) { return lessRecord(records[x], records[y]); });
        sortedInPlace = true;
        for (size_t i = 0; sortedInPlace && i < n; ++i) sortedInPlace = sortedOrder[i] == i;
    }
    if (sortedInPlace) return;
    unsortedRecords.swap(records);
    records.resize(n);
    for (size_t i = 0; i < n; ++i) records[i] = unsortedRecords[sortedOrder[i]];
}

namespace {
// Copies the touching points of a manifold, normals toward the lower serial.
template <class Out>
void readPoints(const btPersistentManifold* m, bool swap, float offset, Out&& out) {
    const int np = m->getNumContacts();
    for (int k = 0; k < np; ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        if (p.getDistance() > offset) continue;
        // Bullet's normal points from body 1 toward body 0.
        Vec3 normal = toVec(p.m_normalWorldOnB);
        ContactPoint cp;
        // Midway between the two surfaces, which differ when the objects overlap or are slightly
        // apart.
        cp.point = toVec((p.m_positionWorldOnA + p.m_positionWorldOnB) * btScalar(0.5));
        cp.normal = swap ? -normal : normal;
        // Negative when the shapes overlap.
        cp.separation = p.getDistance();
        out(cp);
    }
}
}  // namespace

void WorldImpl::extractPoints(ManifoldRecord& r) {
    // Each record is copied at most once, so repeated calls are harmless.
    if (r.firstPoint != kNoPoints) return;
    r.firstPoint = static_cast<uint32_t>(points.size());
    readPoints(r.manifold, r.swap, settings.contactOffset, [&](const ContactPoint& cp) { points.push_back(cp); });
    r.pointCount = static_cast<uint32_t>(points.size()) - r.firstPoint;
}

// Copies what is still unread, so that buildCollision no longer depends on the manifolds.
void WorldImpl::extractAllPoints() {
    for (ManifoldRecord& r : records) extractPoints(r);
}

bool WorldImpl::pairAlive(const ContactPair& p) const {
    // The slot is checked together with the serial from the key, so an object that has since taken
    // over the slot does not pass for the old one.
    return valid(p.slotLo, lowSerial(p.key)) && valid(p.slotHi, highSerial(p.key));
}

void WorldImpl::deliverContacts() {
    delivering = true;
    scratchPair = nullptr;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{delivering};
    // Both lists are sorted by key: one merge gives begin, stay and end in a stable order.
    size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && current[i].key < previous[j].key)) {
            deliver(ContactEvent::Begin, current[i], true);
            deliver(ContactEvent::Begin, current[i], false);
            ++i;
        } else if (i == current.size() || previous[j].key < current[i].key) {
            deliver(ContactEvent::End, previous[j], true);
            deliver(ContactEvent::End, previous[j], false);
            ++j;
        } else {
            // A pair at rest says nothing until a body of it wakes.
            if (!current[i].resting) {
                deliver(ContactEvent::Stay, current[i], true);
                deliver(ContactEvent::Stay, current[i], false);
            }
            ++i;
            ++j;
        }
    }
    std::swap(current, previous);
}

void WorldImpl::deliver(ContactEvent event, const ContactPair& pair, bool lowSide) {
    // A pair whose object left the world (deactivated, pooled, destroyed) ends silently.
    if (!pairAlive(pair)) return;
    PhysObject* self = slots[static_cast<size_t>(lowSide ? pair.slotLo : pair.slotHi)];
    Collider* selfCol = colliderOf(self, lowSide ? pair.childLo : pair.childHi);
    if (!selfCol) return;
    PhysObject* other = slots[static_cast<size_t>(lowSide ? pair.slotHi : pair.slotLo)];
    Collider* otherCol = colliderOf(other, lowSide ? pair.childHi : pair.childLo);
    if (!otherCol) return;
    const bool trigger = self->trigger || other->trigger;
    const unsigned bit = hookBit(event, trigger);
    // Receivers: the collider's object, and the body's object when the collider sits on a child.
    GameObject* receivers[2] = {self->owner, nullptr};
    ListenerCache* caches[2] = {&self->listeners, nullptr};
    unsigned heard = handlers(self->listeners, self->owner);
    PhysObject* second = nullptr;
    if (self->kind == PhysObject::Kind::Body) {
        if (self->compound && selfCol->gameObject() != self->owner) second = &selfCol->data().po;
    } else if (self->body && self->body->gameObject() != self->owner) {
        second = &self->body->data().po;
    }
    if (second) {
        if (self->kind == PhysObject::Kind::Body) {
            receivers[0] = second->owner;
            receivers[1] = self->owner;
            caches[0] = &second->listeners;
            caches[1] = &self->listeners;
        } else {
            receivers[1] = second->owner;
            caches[1] = &second->listeners;
        }
        heard |= handlers(second->listeners, second->owner);
    }
    if (!(heard & bit)) return;

    // A collider that is not a compound's child sits on its object's own
    // transform: no need to look at it for its object.
    GameObject* otherColObj = other->compound ? otherCol->gameObject() : other->owner;
    Rigidbody* otherBody = other->body;
    GameObject* otherObj = otherBody ? otherBody->gameObject() : otherColObj;
    // Both colliders are still in the world while neither side lost one (a
    // standalone collider is its side).
    const uint32_t selfLeft = self->colliderLeft, otherLeft = other->colliderLeft;

    // Everything the message names is re-checked after each call: a callback
    // may deactivate, pool or destroy either side.
    auto alive = [&] {
        return pairAlive(pair) && self->colliderLeft == selfLeft && other->colliderLeft == otherLeft &&
               liveObject(otherObj) && liveObject(otherColObj);
    };
    if (!alive()) return;
    bool built = false, called = false;
    for (int ri = 0; ri < 2; ++ri) {
        GameObject* r = receivers[ri];
        if (!r) continue;
        if (called && !alive()) return;
        if (!liveObject(r)) return;
        called = false;
        ListenerCache& cache = *caches[ri];
        handlers(cache, r);
        for (size_t k = 0; k < r->components().size(); ++k) {
            // The cache follows the list even when a callback changed it.
            if (called) handlers(cache, r);
            if (k < ListenerCache::kPacked && !(cache.of(k) & bit)) continue;
            Component* comp = r->components()[k].get();
            if (k >= ListenerCache::kPacked && !(comp->contactMask() & bit)) continue;
            if (called) {
                if (!alive() || !liveObject(r)) return;
                called = false;
            }
            if (comp->isDestroying() || !comp->isActiveAndEnabled()) continue;
            called = true;
            if (trigger) {
                switch (event) {
                    case ContactEvent::Begin:
                        Runtime::guarded(comp, "onTriggerBegin", [&] { comp->onTriggerBegin(otherCol); });
                        break;
                    case ContactEvent::Stay:
                        Runtime::guarded(comp, "onTriggerStay", [&] { comp->onTriggerStay(otherCol); });
                        break;
                    case ContactEvent::End:
                        Runtime::guarded(comp, "onTriggerEnd", [&] { comp->onTriggerEnd(otherCol); });
                        break;
                }
                continue;
            }
            if (!built) {
                built = true;
                if (scratchPair == &pair && scratchLow && !lowSide && event != ContactEvent::End)
                    turnCollision(otherObj, otherCol, other->body);
                else
                    buildCollision(event, pair, lowSide, self, other, otherObj, otherCol);
                scratchPair = &pair;
                scratchLow = lowSide;
            }
            switch (event) {
                case ContactEvent::Begin:
                    Runtime::guarded(comp, "onContactBegin", [&] { comp->onContactBegin(scratch); });
                    break;
                case ContactEvent::Stay:
                    Runtime::guarded(comp, "onContactStay", [&] { comp->onContactStay(scratch); });
                    break;
                case ContactEvent::End:
                    Runtime::guarded(comp, "onContactEnd", [&] { comp->onContactEnd(scratch); });
                    break;
            }
        }
    }
}

void WorldImpl::turnCollision(GameObject* otherObj, Collider* otherCol, Rigidbody* otherBody) {
    // The low side's view of the same pair: the same points, seen from the other side.
    Collision& c = scratch;
    if (c.gameObject.get() != otherObj) c.gameObject = otherObj;
    c.collider = otherCol;
    c.rigidbody = otherBody;
    for (ContactPoint& cp : c.contacts) cp.normal = -cp.normal;
    c.relativeVelocity = -c.relativeVelocity;
}

void WorldImpl::buildCollision(ContactEvent event, const ContactPair& pair, bool lowSide, const PhysObject* self,
                               const PhysObject* other, GameObject* otherObj, Collider* otherCol) {
    // The one scratch object is refilled for each delivery, so a callback's Collision is
    // overwritten by later ones.
    Collision& c = scratch;
    if (c.gameObject.get() != otherObj) c.gameObject = otherObj;  // spares a shared count update
    c.collider = otherCol;
    c.rigidbody = other->body;
    c.relativeVelocity = Vec3{};
    // An ended pair comes from the previous step, and its record indices would point into this
    // step's records. It therefore reports no points and zero relative velocity.
    if (event == ContactEvent::End) {
        c.contacts.clear();
        return;
    }
    // Sized once and filled in place: the vector keeps its capacity from call to call.
    size_t n = 0;
    const float offset = settings.contactOffset;
    for (uint32_t q = 0; q < pair.recordCount; ++q) {
        const ManifoldRecord& rec = records[pair.firstRecord + q];
        if (rec.firstPoint != kNoPoints) {
            n += rec.pointCount;
            continue;
        }
        const int np = rec.manifold->getNumContacts();
        // The distance test must match the one in readPoints: the fill below writes through
        // c.contacts[w++] without a bounds check and relies on this count.
        for (int k = 0; k < np; ++k) n += rec.manifold->getContactPoint(k).getDistance() <= offset;
    }
    if (c.contacts.size() != n) c.contacts.resize(n);
    size_t w = 0;
    for (uint32_t q = 0; q < pair.recordCount; ++q) {
        const ManifoldRecord& rec = records[pair.firstRecord + q];
        if (rec.firstPoint != kNoPoints) {
            for (uint32_t p = 0; p < rec.pointCount; ++p) c.contacts[w++] = points[rec.firstPoint + p];
        } else {
            // Manifolds are intact: nothing has left Bullet since they were read.
            readPoints(rec.manifold, rec.swap, offset, [&](const ContactPoint& cp) { c.contacts[w++] = cp; });
        }
    }
    // Stored normals point toward the lower serial. Flipping them for the other side makes them
    // point toward the receiver in both cases.
    if (!lowSide)
        for (ContactPoint& cp : c.contacts) cp.normal = -cp.normal;
    // Anything that is not a body counts as still, including a trigger that follows one.
    Vec3 vs = self->kind == PhysObject::Kind::Body ? self->body->data().preVelocity : Vec3{};
    Vec3 vo = other->kind == PhysObject::Kind::Body ? other->body->data().preVelocity : Vec3{};
    // Velocity of the other side as seen from the receiver: falling at (0, -4, 0) onto a static
    // floor gives (0, 4, 0).
    c.relativeVelocity = vo - vs;
}

}  // namespace eng::physics::detail
