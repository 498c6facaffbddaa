// Position, rotation and scale of a game object, relative to its parent.
// World values are cached and recomputed lazily when an ancestor changes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace eng {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local space.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World space.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

    void translate(Vec3 delta, Space space = Space::Self);
    // Euler degrees about world or own axes (Z, then X, then Y).
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    const Mat4& localToWorldMatrix() const;
    // Kept with the version it was made at: children placed in world space
    // (a pile of bodies written back every step) share one inversion.
    const Mat4& worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const { return localToWorldMatrix().multiplyVector(v); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name or slash-separated path ("a/b"); inactive children included.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Transform* other) const;
    // Slash-separated names from the root down.
    std::string path() const;

    // Incremented whenever the world pose of this transform may have changed.
    unsigned version() const { return version_; }

    // Change tracking for engine systems (physics): while tracked, every version
    // change puts this transform once on the runtime's changed-transform list,
    // so the system visits only what moved. Counted: one removeTracking() per
    // addTracking().
    void addTracking() { ++trackers_; }
    void removeTracking();
    bool tracked() const { return trackers_ > 0; }

private:
    friend class GameObject;
    friend class Runtime;
    void markDirty();
    void detachFromParent();
    void updateCache() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Mat4 world_;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Mat4 inverse_;
    mutable unsigned inverseVersion_ = 0;
    mutable bool inverseValid_ = false;
    unsigned version_ = 0;
    unsigned trackers_ = 0;
    int changedSlot_ = -1;  // index in the runtime's changed list, or -1
};

}  // namespace eng
