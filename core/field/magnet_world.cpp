/*
 * Turns the active magnets into a snapshot grouped by parent and sums from it the push on a
 * magnet. CollectSources fills sources_ and groups_, and SumOn reads them, so ApplyField and
 * FieldOn both collect before summing; without that the sum would use positions of an earlier
 * step. Grouping lets SumOn pass over a magnet's whole family with one comparison. GilbertForce
 * gives the force of a single pair, and SumOn weights and caps the total.
 */
#include "core/field/magnet_world.h"

#include <cmath>

#include "core/field/magnet.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/gameobject.h"

namespace {

constexpr float kFourPi = 4.0f * 3.14159265358979f;
// Coincident magnets: the field divides by this instead of zero.
constexpr float kMinDenominator = 0.001f;

// Magnets under one parent never act on each other; a root magnet is alone in its group.
const void* GroupKey(const Magnet* m) {
    const eng::Transform* parent = m->transform()->parent();
    // The key is only compared, never dereferenced, so a parent's address and a magnet's address
    // can share one type.
    return parent ? static_cast<const void*>(parent) : static_cast<const void*>(m);
}

}  // namespace

eng::Vec3 MagnetWorld::GilbertForce(eng::Vec3 p1, float q1, eng::Vec3 p2, float q2, bool samePole) const {
    // Points from the first magnet to the second, so a positive f pulls the first toward the
    // second and a negative one pushes it away.
    const eng::Vec3 d = p2 - p1;
    float den = kFourPi * d.magnitude();
    if (den == 0.0f) den = kMinDenominator;
    // With Permeability 0.05, strengths 20 and 7 and a distance of 3, this is 0.05 × 140 / 37.7,
    // about 0.186; SumOn's weight of 140 makes it about 26.
    float f = Permeability * q1 * q2 / den;
    if (samePole) f = -f;
    // A zero-length direction stays zero: two magnets at one point push nothing.
    return d.normalized() * f;
}

eng::Vec3 MagnetWorld::CalculateGilbertForce(const Magnet& m1, const Magnet& m2) const {
    return GilbertForce(m1.transform()->position(), m1.MagnetForce, m2.transform()->position(), m2.MagnetForce,
                        m1.MagneticPole == m2.MagneticPole);
}

// A counting sort in two passes: the first finds the groups and their sizes, the second writes
// each source into its group's range. Both passes must apply the same strength test, because the
// second reads parents_ by position.
void MagnetWorld::CollectSources() {
    sources_.clear();
    groups_.clear();
    parents_.clear();
    const std::vector<Magnet*>& all = Magnet::Active();
    // Group by parent in order of first appearance (deterministic, unlike sorting pointers).
    std::vector<size_t> counts;
    // Remembers the last group hit, so a run of siblings in the active list needs no search.
    size_t lastGroup = 0;
    for (const Magnet* m : all) {
        // Written as a negated comparison so that a NaN strength is dropped as well.
        if (!(m->MagnetForce >= kMinSourceStrength)) continue;
        const void* key = GroupKey(m);
        size_t g = lastGroup;
        // The size test covers the first source, when groups_ is still empty.
        if (g >= groups_.size() || groups_[g].parent != key) {
            g = 0;
            while (g < groups_.size() && groups_[g].parent != key) ++g;
            if (g == groups_.size()) {
                groups_.push_back({key, 0, 0});
                counts.push_back(0);
            }
            lastGroup = g;
        }
        ++counts[g];
        parents_.push_back(key);
    }
    size_t offset = 0;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Group sizes 3 and 2 give begins 0 and 3 and a total of 5. Each end starts at its begin
        // and serves as the write position of the second pass.
        groups_[g].begin = groups_[g].end = offset;
        offset += counts[g];
    }
    sources_.resize(offset);
    size_t k = 0;
    lastGroup = 0;
    for (const Magnet* m : all) {
        if (!(m->MagnetForce >= kMinSourceStrength)) continue;
        const void* key = parents_[k++];
        size_t g = lastGroup;
        if (groups_[g].parent != key) {
            // This search needs no bound: the first pass added a group for each key in parents_.
            g = 0;
            while (groups_[g].parent != key) ++g;
            lastGroup = g;
        }
        sources_[groups_[g].end++] = {m, m->transform()->position(), m->MagnetForce,
                                      static_cast<int>(m->MagneticPole)};
    }
}

eng::Vec3 MagnetWorld::SumOn(const Magnet* self, eng::Vec3 position, float strength, int pole,
                             const void* parent) const {
    eng::Vec3 sum{};
    for (const Group& g : groups_) {
        // Drops the magnet's siblings in one step; for a root magnet the group holds just itself.
        if (g.parent == parent) continue;
        for (size_t j = g.begin; j < g.end; ++j) {
            const Source& s = sources_[j];
            if (s.magnet == self) continue;
            // The pair force already contains the product of the strengths, so with this weight
            // the pull grows with the square of that product.
            sum += GilbertForce(position, strength, s.position, s.strength, s.pole == pole) * (strength * s.strength);
        }
    }
    const float length = sum.magnitude();
    // Scales the whole vector, which keeps its direction: with a cap of 10000, (12000, 16000, 0)
    // has length 20000 and becomes (6000, 8000, 0).
    if (length > MaxForce) sum = sum * (MaxForce / length);
    return sum;
}

// Collects anew at each call and so replaces the snapshot. The magnet asked about may itself be
// weaker than kMinSourceStrength; that limit applies to sources alone.
eng::Vec3 MagnetWorld::FieldOn(const Magnet& magnet) {
    CollectSources();
    return SumOn(&magnet, magnet.transform()->position(), magnet.MagnetForce, static_cast<int>(magnet.MagneticPole),
                 GroupKey(&magnet));
}

void MagnetWorld::ApplyField() {
    CollectSources();
    for (const Magnet* m : Magnet::Active()) {
        if (!m->CanBeabsorb) continue;
        eng::Rigidbody* body = m->RigidBody.get();
        // Kinematic bodies are passed over, which includes the cubes that ArenaPause is holding.
        if (!body || !body->isActiveAndEnabled() || body->isKinematic()) continue;
        const eng::Vec3 force =
            SumOn(m, m->transform()->position(), m->MagnetForce, static_cast<int>(m->MagneticPole), GroupKey(m));
        // Through the centre of mass: pushed at a cube's pivot (its bottom face) the
        // pile would rock on its edges without ever coming to rest.
        if (force != eng::Vec3{}) body->addForce(force);
    }
}

void MagnetWorld::onFixedStep() { ApplyField(); }
