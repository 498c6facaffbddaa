// A rigid body on a game object. Its colliders are the solid colliders on the
// object and on children that have no Rigidbody of their own. A dynamic body is
// moved by the simulation and its pose is written to the transform after each
// step; setting the transform directly teleports it (velocity kept). A kinematic
// body is moved only by its transform (a teleport) or by movePosition /
// moveRotation (a swept move that pushes dynamic bodies); forces, impacts and
// velocities do not move it, yet it stops dynamic bodies and reports contacts.
//
// Drag: each step, velocity *= 1 / (1 + drag * 0.02) before that step's forces
// are added; angularDrag does the same to the angular velocity.
// Angular velocity is in radians per second about world axes.
//
// Deactivating the object (or disabling this component) removes the body from
// the world at once; it re-enters at its transform's pose when reactivated,
// keeping the velocity it had when it left, and not asleep.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/base/math.h"

namespace eng {

namespace physics::detail {
struct BodyData;
class WorldImpl;
}

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // m/s^2 over the next step, whatever the mass
    Impulse,         // N*s, changes the velocity now
    VelocityChange,  // m/s, changes the velocity now, whatever the mass
};

// Rigidbody::setConstraints flags: frozen axes are world axes.
namespace Freeze {
constexpr unsigned None = 0;
constexpr unsigned PositionX = 1u << 0, PositionY = 1u << 1, PositionZ = 1u << 2;
constexpr unsigned RotationX = 1u << 3, RotationY = 1u << 4, RotationZ = 1u << 5;
constexpr unsigned Position = PositionX | PositionY | PositionZ;
constexpr unsigned Rotation = RotationX | RotationY | RotationZ;
constexpr unsigned All = Position | Rotation;
}  // namespace Freeze

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const;
    void setMass(float kg);  // clamped to at least 1e-7
    float drag() const;
    void setDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);
    bool useGravity() const;
    void setUseGravity(bool on);
    bool isKinematic() const;
    void setKinematic(bool on);
    unsigned constraints() const;
    void setConstraints(unsigned freezeFlags);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);  // ignored on a kinematic body
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radPerSecond);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from centre shifted down by upwardsModifier, of strength
    // force * (1 - distance / radius) at the body's centre of mass; nothing
    // beyond radius (radius <= 0: full strength everywhere).
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Pose of the body (of its object), as simulated.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body during the next step; kinematic bodies sweep (and push),
    // dynamic ones are placed there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // Centre of mass relative to the object, in its rotation frame (world scale).
    // Computed from the colliders unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;

    void sleep();
    void wakeUp();
    bool isSleeping() const;
    // Whether the body is in the physics world now (active, enabled, entered).
    bool inWorld() const;

    void onEnable() final;
    void onDisable() final;

    physics::detail::BodyData& data() const { return *d_; }

private:
    std::unique_ptr<physics::detail::BodyData> d_;
};

}  // namespace eng
