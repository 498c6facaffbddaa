// Collider components. A collider under a Rigidbody (on its object or on a
// child without a Rigidbody of its own) is part of that body; any other
// collider is static: it moves only when its transform changes. Shapes are
// scaled by the object's lossy scale. A trigger collider never pushes anything:
// it reports onTriggerBegin/Stay/End instead of contacts.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class btCollisionShape;

namespace eng {

class Rigidbody;

namespace physics::detail {
struct ColliderData;
}

// Surface properties; two touching surfaces use the average of each value.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0 = no bounce, 1 = keeps its speed
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local space (scaled with it).
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);

    // The body this collider belongs to, or null when static.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world now.
    bool inWorld() const;

    void onEnable() final;
    void onDisable() final;

    physics::detail::ColliderData& data() const { return *d_; }

    // Builds the Bullet shape at this scale; null if the collider has no valid
    // shape. forDynamicBody asks for a shape a moving body can carry.
    // volume receives the shape's volume (for mass distribution).
    virtual btCollisionShape* makeShape(Vec3 scale, bool forDynamicBody, float& volume) = 0;

protected:
    // Subclasses call this when their shape parameters change.
    void shapeChanged();
    // Leaves the world and drops the shape (a subclass whose shape refers to
    // its own data calls this in its destructor).
    void releasePhysics();

private:
    std::unique_ptr<physics::detail::ColliderData> d_;
    bool trigger_ = false;
    Vec3 center_{};
    PhysicMaterial material_{};
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = {1, 1, 1}, Vec3 center = {});
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);
    btCollisionShape* makeShape(Vec3 scale, bool forDynamicBody, float& volume) override;

private:
    Vec3 size_;
};

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {});
    float radius() const { return radius_; }
    void setRadius(float r);
    btCollisionShape* makeShape(Vec3 scale, bool forDynamicBody, float& volume) override;

private:
    float radius_;
};

// A triangle mesh (three indices per triangle). On a static collider or a
// kinematic body it collides as the exact mesh; a dynamic body carries its
// convex hull instead (grown by 5 mm).
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices);
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    btCollisionShape* makeShape(Vec3 scale, bool forDynamicBody, float& volume) override;
    ~MeshCollider() override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    struct MeshData;
    std::unique_ptr<MeshData> mesh_;
};

}  // namespace eng
