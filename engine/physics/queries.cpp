/*
 * Answers ray and sphere queries against the Bullet world and turns the results into colliders and
 * hits. Each query first calls syncTransforms, then runs a Bullet test with a collector that
 * filters by layer and trigger setting: whole objects before their shapes are tested, then single
 * colliders as hits arrive. Lists are ordered with the help of entry serials, so the result does
 * not depend on Bullet's traversal. RepeatedRay keeps its last answer and casts again when its
 * arguments, the world's structure or something in the watched box has changed.
 */
#include "engine/physics/queries.h"

#include <algorithm>

#include "engine/physics/internal.h"

namespace eng::physics {

namespace {
using detail::PhysObject;
using detail::WorldImpl;

// Caps the length so that an infinite maxDistance still gives a finite end point.
constexpr float kMaxRayLength = 1e6f;

// Shifts the collider's layer bit down to bit 0: for layer 8 and mask 0x100 the result is 1.
// Clamping the layer keeps the shift within the mask's 32 bits.
bool accepts(const Collider* c, unsigned mask, QueryTriggers triggers) {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    return (mask >> detail::clampLayer(c->gameObject()->layer())) & 1u;
}

// A body is checked collider by collider in the hit callbacks; a standalone
// collider can be rejected before Bullet looks at its shape.
bool proxyWanted(const btBroadphaseProxy* proxy, unsigned mask, QueryTriggers triggers) {
    const PhysObject* po = WorldImpl::objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Serial 0 means the object has left the world.
    if (!po || !po->serial) return false;
    return po->kind == PhysObject::Kind::Body || accepts(po->collider, mask, triggers);
}

// With all unset, hits holds at most one element, the nearest so far; with all set, it gathers
// every accepted hit in the order Bullet reports them.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    unsigned mask;
    QueryTriggers triggers;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit> hits;

    RayCollector(unsigned m, QueryTriggers t, bool a, btVector3 f, btVector3 e, float len)
        : mask(m), triggers(t), all(a), from(f), to(e), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyWanted(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysObject* po = WorldImpl::objectOf(r.m_collisionObject);
        // For a compound shape Bullet passes the child's index in m_triangleIndex; without shape
        // info there is no child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = WorldImpl::colliderOf(po, child);
        // Returning the unchanged fraction ignores the hit without shortening the ray, so an
        // accepted collider behind it can still be found.
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = detail::toVec(from.lerp(to, r.m_hitFraction));
        hit.normal = detail::toVec(n.normalized());
        // The fraction runs from 0 to 1 along the ray: 0.25 on a ray of length 10 gives a distance
        // of 2.5.
        hit.distance = r.m_hitFraction * length;
        hit.collider = c;
        hit.rigidbody = po->kind == PhysObject::Kind::Body ? po->body : nullptr;
        hit.gameObject = c->gameObject();
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            // The ray keeps its full length, so hits further away are reported too.
            return m_closestHitFraction;
        }
        if (hits.empty()) hits.push_back(hit);
        else hits[0] = hit;
        // Shortens the ray to this hit. After a hit at 0.6, Bullet has no need to report anything
        // beyond that.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    unsigned mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    OverlapCollector(const btCollisionObject* p, unsigned m, QueryTriggers t) : probe(p), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxyWanted(proxy, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Closest-point algorithms also report shapes that are near but apart.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        Collider* c = WorldImpl::colliderOf(other);
        // One collider can yield several contact points but is listed once.
        if (accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};


bool runRay(RayCollector& cb) {
    WorldImpl& w = detail::impl();
    w.syncTransforms();
    w.dw->rayTest(cb.from, cb.to, cb);
    return !cb.hits.empty();
}

// Rejects a direction that normalises to zero and a distance that is zero, negative or NaN; the
// negated compare is what catches NaN.
bool rayArgs(Vec3 direction, float maxDistance, Vec3& dir, float& length) {
    dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}
}  // namespace

// On a miss or bad arguments, hit is left untouched.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit,
             QueryTriggers triggers) {
    Vec3 dir;
    float length;
    if (!rayArgs(direction, maxDistance, dir, length)) return false;
    RayCollector cb(layerMask, triggers, false, detail::toBt(origin), detail::toBt(origin + dir * length), length);
    if (!runRay(cb)) return false;
    hit = cb.hits[0];
    return true;
}

std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                   QueryTriggers triggers) {
    Vec3 dir;
    float length;
    if (!rayArgs(direction, maxDistance, dir, length)) return {};
    RayCollector cb(layerMask, triggers, true, detail::toBt(origin), detail::toBt(origin + dir * length), length);
    runRay(cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances are ordered by serial, so the collider that entered the world first
        // comes first.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->data().po.serial < b.collider->data().po.serial;
    });
    // hits is a member of cb, so without the explicit move it would be copied.
    return std::move(cb.hits);
}

std::vector<Collider*> overlapSphere(Vec3 centre, float radius, unsigned layerMask, QueryTriggers triggers) {
    // Also rejects NaN. A radius of 0 is allowed and is tested as a sphere of 0.0001.
    if (!(radius >= 0)) return {};
    WorldImpl& w = detail::impl();
    w.syncTransforms();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(centre)));
    OverlapCollector cb(&probe, layerMask, triggers);
    w.dw->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->data().po.serial < b->data().po.serial; });
    return std::move(cb.found);
}

RepeatedRay::~RepeatedRay() {
    WorldImpl* w = detail::implIfAny();
    // The world may be gone or replaced by now; the watch index means something only in the world
    // that issued it.
    if (w && w->id == world_) w->unwatch(watch_);
}

bool RepeatedRay::cast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit,
                       QueryTriggers triggers) {
    WorldImpl& w = detail::impl();
    w.syncTransforms();
    // Exact compares: any change of the arguments casts again.
    const bool same = caching_ && valid_ && w.id == world_ && w.structureVersion == structure_ && watch_ >= 0 &&
                      w.watches[static_cast<size_t>(watch_)].touched == touched_ && origin == origin_ &&
                      direction == direction_ && maxDistance == maxDistance_ && layerMask == mask_ &&
                      triggers == triggers_;
    // A miss is remembered as well, so an unchanged ray that hit nothing is not cast again.
    if (!same) {
        hit_ = raycast(origin, direction, maxDistance, layerMask, last_, triggers);
        ++casts_;
        // The box the ray sweeps, a little wider: what moves outside it cannot change the answer.
        Vec3 dir;
        float length = 0;
        btVector3 min = detail::toBt(origin), max = min;
        // If the arguments are rejected, the box is just the padded origin. A ray from x = 0 to x
        // = 10 is watched from -0.05 to 10.05.
        if (rayArgs(direction, maxDistance, dir, length)) {
            const btVector3 end = detail::toBt(origin + dir * length);
            min.setMin(end);
            max.setMax(end);
        }
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        // An index from another world must not be used here, so a new watch is made.
        if (w.id != world_) watch_ = -1;
        if (watch_ < 0) {
            watch_ = w.watch(min - pad, max + pad);
        } else {
            WorldImpl::Watch& box = w.watches[static_cast<size_t>(watch_)];
            box.min = min - pad;
            box.max = max + pad;
        }
        world_ = w.id;
        structure_ = w.structureVersion;
        // Taken after the cast and the sync, so later changes to the counter show that something
        // touched the box.
        touched_ = w.watches[static_cast<size_t>(watch_)].touched;
        valid_ = true;
        origin_ = origin;
        direction_ = direction;
        maxDistance_ = maxDistance;
        mask_ = layerMask;
        triggers_ = triggers;
    }
    // After a miss, last_ may still hold an older hit, so it is copied out only when hit_ is true.
    if (hit_) hit = last_;
    return hit_;
}

}  // namespace eng::physics
