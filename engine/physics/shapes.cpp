// Bullet shapes of the collider kinds, built at the object's scale.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/internal.h"

namespace eng {

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kHullMargin = 0.005f;
}  // namespace

btCollisionShape* BoxCollider::makeShape(Vec3 scale, bool, float& volume) {
    Vec3 half = physics::detail::absVec(Vec3::scale(size_, scale)) * 0.5f;
    half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
    auto* box = new btBoxShape(physics::detail::toBt(half));
    // The margin lies inside the box; keep it smaller than thin boxes.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    volume = 8 * half.x * half.y * half.z;
    return box;
}

btCollisionShape* SphereCollider::makeShape(Vec3 scale, bool, float& volume) {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float r = std::max(std::fabs(radius_) * s, kMinExtent);
    volume = 4.0f / 3.0f * kPi * r * r * r;
    return new btSphereShape(r);
}

struct MeshCollider::MeshData {
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
};

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

MeshCollider::~MeshCollider() {
    // The shape refers to the mesh arrays: let go of it before they die.
    releasePhysics();
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    shapeChanged();  // takes the old shape out of Bullet before its arrays change
    if (mesh_) mesh_->triangles.reset();
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

btCollisionShape* MeshCollider::makeShape(Vec3 scale, bool forDynamicBody, float& volume) {
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as they are");
    std::string name = gameObject() ? gameObject()->name() : std::string("?");
    if (vertices_.empty() || indices_.size() < 3 || indices_.size() % 3 != 0) {
        log::errorf("physics", "MeshCollider on '{}': needs vertices and three indices per triangle ({} vertices, {} indices)",
                    name, vertices_.size(), indices_.size());
        return nullptr;
    }
    for (int i : indices_) {
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
            log::errorf("physics", "MeshCollider on '{}': index {} outside {} vertices", name, i, vertices_.size());
            return nullptr;
        }
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (Vec3 v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    Vec3 extent = Vec3::scale(hi - lo, scale);
    volume = extent.x * extent.y * extent.z;
    if (forDynamicBody) {
        // A moving body cannot carry a concave mesh: use its convex hull.
        auto* hull = new btConvexHullShape(&vertices_[0].x, static_cast<int>(vertices_.size()), sizeof(Vec3));
        hull->setLocalScaling(physics::detail::toBt(scale));
        hull->optimizeConvexHull();
        // Bullet grows hulls by their margin: keep that small.
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (!mesh_) mesh_ = std::make_unique<MeshData>();
    mesh_->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), &vertices_[0].x, static_cast<int>(sizeof(Vec3)));
    auto* shape = new btBvhTriangleMeshShape(mesh_->triangles.get(), true);
    shape->setLocalScaling(physics::detail::toBt(scale));
    return shape;
}

}  // namespace eng
