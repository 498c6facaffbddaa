// The rigid-body world: one per process, created on first use, stepped once per
// fixed step (0.02 s) by a FixedStep system of the scene runtime, after every
// component's onFixedStep. eng::resetAll() tears it down with its settings.
//
// One step: pending bodies and colliders enter the world; transforms that game
// code changed are copied into the bodies; Bullet steps; the poses of moving
// dynamic bodies are written back to their transforms; contacts are gathered
// from Bullet's manifolds and delivered to components.
#pragma once

#include "engine/base/math.h"

class btDiscreteDynamicsWorld;

namespace eng::physics {

struct WorldSettings {
    Vec3 gravity{0, -9.81f, 0};
    int solverIterations = 10;
    // A body whose speeds stay below both thresholds for sleepTime seconds sleeps.
    float sleepLinearVelocity = 0.15f;   // m/s
    float sleepAngularVelocity = 0.2f;   // rad/s
    float sleepTime = 1.0f;
    // Contact points closer than this count as touching (and are reported).
    float contactOffset = 0.01f;
    // Impacts slower than this do not bounce, whatever the bounciness.
    float bounceThreshold = 1.0f;
};

namespace detail {
class WorldImpl;
}

class World {
public:
    const WorldSettings& settings() const;
    // Applies to bodies already in the world as well.
    void configure(const WorldSettings& settings);
    Vec3 gravity() const { return settings().gravity; }
    void setGravity(Vec3 g);
    void setSolverIterations(int iterations);
    void setSleepThresholds(float linearVelocity, float angularVelocity);

    // One fixed step; the runtime's FixedStep system calls this.
    void step();
    // Brings pending bodies into the world and copies changed transforms into
    // bodies now (queries do this themselves).
    void syncTransforms();

    long long stepCount() const;
    // Moves on whenever a query could answer differently: an object entering
    // or leaving Bullet (a rebuild, a layer change), a pose placed by game
    // code, a step that moved anything. Syncs pending changes first. Unique
    // across worlds of the process.
    unsigned long long version();
    // Bullet objects in the world (bodies, static colliders and triggers).
    int objectCount() const;
    int bodyCount() const;

    // For tools and benchmarks; game code never needs it.
    btDiscreteDynamicsWorld* bullet();

private:
    friend class detail::WorldImpl;
    explicit World(detail::WorldImpl* impl) : impl_(impl) {}
    detail::WorldImpl* impl_;
};

// The world, created on first use.
World& world();
// Whether a world exists now.
bool hasWorld();

}  // namespace eng::physics
