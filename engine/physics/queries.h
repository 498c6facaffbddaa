// Ray casts and overlap tests against the colliders in the world. Layer masks
// test each collider's own object layer. Pending bodies enter the world and
// changed transforms are synced before a query runs.
#pragma once

#include <limits>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/layers.h"

namespace eng {
class Collider;
class Rigidbody;
class GameObject;
}  // namespace eng

namespace eng::physics {

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    GameObject* gameObject = nullptr;  // the collider's object
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit along the ray within maxDistance. A ray starting inside a
// collider does not hit that collider.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit,
             QueryTriggers triggers = QueryTriggers::Ignore);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   unsigned layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
// Colliders whose shape touches or lies inside the sphere, in the order they
// entered the world.
std::vector<Collider*> overlapSphere(Vec3 centre, float radius, unsigned layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);

// A ray cast over and over (an aim line every step): cast again only when its
// own arguments change, an object entered or left the world, or something
// moved whose bounds, before or after, meet the ray's; else the answer of the
// last cast, which a new cast would give again (two colliders hit at the very
// same distance may come in either order).
class RepeatedRay {
public:
    RepeatedRay() = default;
    RepeatedRay(const RepeatedRay&) = delete;
    RepeatedRay& operator=(const RepeatedRay&) = delete;
    ~RepeatedRay();
    bool cast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit,
              QueryTriggers triggers = QueryTriggers::Ignore);
    // Casts made (not answered from the last one).
    long long casts() const { return casts_; }
    // Off: every call casts (to compare against).
    void setCaching(bool on) { caching_ = on; }

private:
    bool caching_ = true;
    bool valid_ = false;
    unsigned long long world_ = 0, structure_ = 0, touched_ = 0;
    int watch_ = -1;
    Vec3 origin_, direction_;
    float maxDistance_ = 0;
    unsigned mask_ = 0;
    QueryTriggers triggers_ = QueryTriggers::Ignore;
    bool hit_ = false;
    RaycastHit last_;
    long long casts_ = 0;
};

}  // namespace eng::physics
