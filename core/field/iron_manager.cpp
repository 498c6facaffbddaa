/*
 * Lays iron filings on a square grid around the spawn point, leaving out the inner box. The
 * SpawnFilings flag leads through CheckTrigger to Spawn, which places one filing at each point
 * from GetTargetPoints.
 */
#include "core/field/iron_manager.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"

namespace {
constexpr const char* kLogContext = "IronManager";

// The sign comes from a second draw: 1 and 3 give a value from 1 to 3 or from -3 to -1.
float SignedBetween(float lo, float hi) {
    const float v = eng::random::range(lo, hi);
    return eng::random::value() < 0.5f ? -v : v;
}
}  // namespace

std::vector<eng::Vec3> IronManager::GetTargetPoints(int count) const {
    std::vector<eng::Vec3> points;
    eng::GameObject* spawn = SpawnPoint.get();
    if (!spawn) {
        eng::log::warn(kLogContext, "no spawn point is set; no filing points");
        return points;
    }
    // The root is cut to a whole number, so a count of 10 gives 3 per side; with 0 the loops do
    // not run and nothing is divided by n.
    const int n = count > 0 ? static_cast<int>(std::sqrt(static_cast<double>(count))) : 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Starts at the low edge and stops one step short of the high one: size 8 with n = 4
            // gives -4, -2, 0 and 2.
            const float x = Size.x / static_cast<float>(n) * static_cast<float>(i) - Size.x / 2.0f;
            const float y = Size.y / static_cast<float>(n) * static_cast<float>(j) - Size.y / 2.0f;
            // Dropped only when inside on both axes; a point on the inner box's edge stays.
            if (std::fabs(x) < MinSize.x / 2.0f && std::fabs(y) < MinSize.y / 2.0f) continue;
            points.push_back(spawn->transform()->transformPoint({x, y, 0.0f}));
        }
    }
    return points;
}

eng::Vec3 IronManager::GetTargetPoint() const {
    const eng::Vec3 local{SignedBetween(MinSize.x / 2.0f, Size.x / 2.0f), SignedBetween(MinSize.y / 2.0f, Size.y / 2.0f),
                          SignedBetween(MinSize.z / 2.0f, Size.z / 2.0f)};
    eng::GameObject* spawn = SpawnPoint.get();
    return spawn ? spawn->transform()->transformPoint(local) : local;
}

eng::GameObject* IronManager::Spawn() {
    eng::GameObject* holder = eng::GameObject::create("Iron Filings");
    holder->transform()->setParent(transform(), false);
    if (!IronFiling) {
        eng::log::warn(kLogContext, "no iron filing template is set; nothing spawned");
        return holder;
    }
    for (const eng::Vec3& p : GetTargetPoints(TargetCount)) {
        eng::GameObject* filing = eng::instantiate(IronFiling, holder->transform());
        if (!filing) continue;
        // The points are in world space, so the pose is set after the filing has its parent.
        filing->transform()->setPositionAndRotation(p, eng::Quat::identity());
    }
    return holder;
}

void IronManager::SetSpawnFilings(bool on) {
    SpawnFilings = on;
    CheckTrigger();
}

void IronManager::onUpdate() { CheckTrigger(); }

void IronManager::CheckTrigger() {
    if (!SpawnFilings) return;
    // Cleared even when no spawn point is set, so setting one later does not spawn by itself.
    SpawnFilings = false;
    if (SpawnPoint) Spawn();
}
