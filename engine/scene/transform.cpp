/*
 * Maintains the parent and child links of game objects and turns local poses into world poses on
 * demand. Local setters store their value and call markDirty(), which raises the version and
 * spreads the dirty flag down the subtree; world readers refresh the cache first, ancestors before
 * descendants. World-space setters convert the pose into the parent's space and store it as local
 * values. The version also tells worldToLocalMatrix() when its kept inverse is stale.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <string>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng {

Transform::~Transform() {
    // Destroyed while listed (the runtime's own teardown has no list left to fix).
    if (changedSlot_ >= 0)
        if (Runtime* rt = Runtime::existing()) rt->unlistChangedTransform(this);
}

void Transform::removeTracking() {
    // Returning at zero keeps the unsigned count from wrapping on an extra call.
    if (trackers_ == 0) return;
    if (--trackers_ == 0 && changedSlot_ >= 0)
        if (Runtime* rt = Runtime::existing()) rt->unlistChangedTransform(this);
}

void Transform::markDirty() {
    // The version and the listing come before the early return, so a further write to an already
    // dirty transform still counts as a change.
    ++version_;
    if (trackers_ && changedSlot_ < 0)
        if (Runtime* rt = Runtime::existing()) rt->listChangedTransform(this);
    // Stop early: a dirty transform's subtree is dirty already.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::updateCache() const {
    if (!dirty_) return;
    if (parent_) {
        const Mat4& pm = parent_->localToWorldMatrix();
        world_ = pm * Mat4::trs(localPosition_, localRotation_, localScale_);
        worldPosition_ = pm.multiplyPoint3x4(localPosition_);
        // The parent's rotation can be read directly because localToWorldMatrix() above has just
        // refreshed its whole cache. Normalizing keeps rounding errors from growing down a deep
        // hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    } else {
        world_ = Mat4::trs(localPosition_, localRotation_, localScale_);
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    updateCache();
    return world_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::worldToLocalMatrix() const {
    // The version moves on every change that may touch the world pose, ours
    // or an ancestor's, once the cache is clean (updated just below).
    const Mat4& world = localToWorldMatrix();
    if (!inverseValid_ || inverseVersion_ != version_) {
        inverse_ = world.inverse();
        inverseVersion_ = version_;
        inverseValid_ = true;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    updateCache();
    return worldPosition_;
}

Quat Transform::rotation() const {
    updateCache();
    return worldRotation_;
}

void Transform::setPosition(Vec3 p) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, a world position of (14, 0, 0) is
    // stored as local (2, 0, 0).
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Writes both values before a single markDirty(), so the version rises once instead of twice.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(p);
        localRotation_ = (parent_->rotation().inverse() * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
    markDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Scales are multiplied per axis and rotations are ignored, so the result is not exact below a
    // rotated transform whose ancestor is unevenly scaled.
    for (Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale_);
    return s;
}

void Transform::translate(Vec3 d, Space space) {
    // The own-axes case only rotates d, so scale does not change the distance moved in world
    // units.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(Vec3 e, Space space) {
    Quat q = Quat::euler(e);
    // Multiplying q on the right turns about the transform's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // Turns the offset from the pivot. Half a turn about Y around (1, 0, 0) takes (2, 0, 0) to the
    // origin: offset (1, 0, 0) becomes (-1, 0, 0).
    Vec3 p = point + q * (position() - point);
    setPositionAndRotation(p, q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // Compares a squared length, so targets closer than 1e-6 give no usable direction and leave
    // the rotation alone.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

// Changes only the links and keeps the order of the remaining siblings. The cached world pose is
// not marked dirty here; setParent() does that afterwards.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(this)) return;  // would make a cycle
    // The world pose must be read before detaching, while it still follows from the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->inverseTransformPoint(wp);
            localRotation_ = (parent_->rotation().inverse() * wr).normalized();
            Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 3 becomes 2; an axis on which the
            // parent's scale is zero gets 0 instead of a division by zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force propagation
    markDirty();
    owner_->onParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Takes the first child matching each part and never backtracks: for "a/b" with two children named
// "a", only the first is searched for "b". An empty path gives null, and a trailing slash is
// ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_->rootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_->setRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    // Removed first, so the index counts among the other siblings: moving A to 1 in A, B, C gives
    // B, A, C. An index past the end is clamped and appends.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// The huge index relies on the clamp in setSiblingIndex() for a parented transform; a root passes
// it on to its owner.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

// A transform counts as a child of itself, and a null argument gives false.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

std::string Transform::path() const {
    std::string p = owner_->name();
    // Names are prepended while walking up, so "c" grows to "b/c" and then "a/b/c".
    for (Transform* t = parent_; t; t = t->parent_) p = t->owner_->name() + "/" + p;
    return p;
}

}  // namespace eng
