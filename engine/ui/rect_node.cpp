/*
 * Computes a rectangle's size and position from its parent's and writes the position to the
 * Transform. Moves made through the transform flow back: syncFromTransform() turns them into an
 * anchored position, so setters call it before changing state and applyLayout() calls it before
 * writing. Lookups of parent, children and sibling components are cached against the structure
 * version, and sizes against the layout generation.
 */
#include "engine/ui/rect_node.h"

#include "engine/scene/gameobject.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/surface.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/visual.h"

namespace eng::ui {

namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 mul2(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

RectNode::RectNode() { detail::nodeCreated(this); }

RectNode::~RectNode() { detail::nodeDestroyed(this); }

RectNode* RectNode::parentNode() const {
    if (!gameObject()) return nullptr;
    Transform* p = gameObject()->transform()->parent();
    unsigned v = detail::structureVersion();
    // The transform pointer is compared as well as the version, so a new parent is noticed even
    // when the version has not moved.
    if (!parentCached_ || p != cachedParentTransform_ || v != parentVersion_) {
        cachedParent_ = p ? p->gameObject()->getComponent<RectNode>() : nullptr;
        cachedParentTransform_ = p;
        parentVersion_ = v;
        parentCached_ = true;
    }
    return cachedParent_;
}

const RectNode::Parts& RectNode::parts() const {
    unsigned v = detail::structureVersion();
    if (partsVersion_ != v && gameObject()) {
        parts_ = Parts{};
        for (const auto& c : gameObject()->components()) {
            Component* comp = c.get();
            // A component being destroyed is passed over so the cache does not keep its pointer;
            // of several of one type the first wins.
            if (comp->isDestroying()) continue;
            if (!parts_.visual) parts_.visual = dynamic_cast<Visual*>(comp);
            if (!parts_.group) parts_.group = dynamic_cast<OpacityGroup*>(comp);
            if (!parts_.clip) parts_.clip = dynamic_cast<RectClip*>(comp);
            if (!parts_.surface) parts_.surface = dynamic_cast<Surface*>(comp);
        }
        partsVersion_ = v;
    }
    return parts_;
}

const std::vector<RectNode*>& RectNode::childNodes() const {
    if (!gameObject()) return childNodes_;
    const auto& kids = gameObject()->transform()->children();
    unsigned v = detail::structureVersion();
    bool same = v == childVersion_ && kids.size() == childTransforms_.size();
    // Compares order too, so reordering siblings rebuilds the list.
    for (size_t i = 0; same && i < kids.size(); ++i) same = kids[i] == childTransforms_[i];
    if (!same) {
        childTransforms_.assign(kids.begin(), kids.end());
        childNodes_.clear();
        for (Transform* k : kids)
            if (auto* n = k->gameObject()->getComponent<RectNode>()) childNodes_.push_back(n);
        childVersion_ = v;
    }
    return childNodes_;
}

Vec2 RectNode::size() const {
    // Sizes change only through setters, which start a new layout generation.
    // Moving an object under another parent is noticed here for itself and by
    // the layout pass (which starts a new generation) for its children.
    unsigned gen = detail::layoutGeneration();
    const void* parent = gameObject() ? gameObject()->transform()->parent() : nullptr;
    if (sizeGeneration_ == gen && sizeParent_ == parent) return cachedSize_;
    RectNode* p = parentNode();
    // With a parent 800 wide, anchors 0.25 and 0.75 and an offset of -20, the width is 800 * 0.5 -
    // 20 = 380.
    cachedSize_ = p ? mul2(p->size(), anchorMax_ - anchorMin_) + sizeOffset_ : sizeOffset_;
    sizeGeneration_ = gen;
    sizeParent_ = parent;
    return cachedSize_;
}

Rect RectNode::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectNode::anchorReference() const {
    RectNode* p = parentNode();
    if (!p) return {};
    Rect pr = p->rect();
    // For a parent 800 wide with a centred pivot, anchors 0 and 1 and an own pivot of 0.25 give x
    // = -400 + 0.25 * 800 = -200.
    return pr.min() + mul2(lerp2(anchorMin_, anchorMax_, pivot_), pr.size());
}

void RectNode::syncFromTransform() const {
    if (!gameObject()) return;
    const Transform* t = gameObject()->transform();
    Vec2 lp = xy(t->localPosition());
    const void* parent = t->parent();
    if (!synced_ || parent != lastParent_) {
        // First look, or a new parent: the transform's position is the truth.
        Vec2 ref = anchorReference();
        anchored_ = lp - ref;
        lastReference_ = ref;
        lastWritten_ = lp;
        lastParent_ = parent;
        synced_ = true;
        return;
    }
    // The transform was moved since the last layout. The old reference is subtracted because the
    // move was made against it; the parent may have changed size since. With reference 100, a move
    // from 110 to 130 makes the anchored position 30.
    if (lp != lastWritten_) {
        anchored_ = lp - lastReference_;
        lastWritten_ = lp;
    }
}

void RectNode::applyLayout() {
    if (!gameObject()) return;
    // Recorded even for a driven node, whose transform is otherwise left alone here.
    layoutParent = gameObject()->transform()->parent();
    if (driven_) return;
    syncFromTransform();
    Transform* t = gameObject()->transform();
    Vec2 ref = anchorReference();
    Vec2 want = ref + anchored_;
    Vec3 lp = t->localPosition();
    if (lp.x != want.x || lp.y != want.y) t->setLocalPosition({want.x, want.y, lp.z});
    // Remembering what was written keeps the next sync from taking layout's own change for an
    // outside move.
    lastWritten_ = want;
    lastReference_ = ref;
}

Vec2 RectNode::anchoredPosition() const {
    syncFromTransform();
    return anchored_;
}

void RectNode::setAnchoredPosition(Vec2 p) {
    // Absorbs a pending transform move first; otherwise the sync inside applyLayout() would find
    // it and overwrite the new value.
    syncFromTransform();
    anchored_ = p;
    applyLayout();
}

Vec3 RectNode::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, gameObject() ? transform()->localPosition().z : 0.0f};
}

void RectNode::setAnchoredPosition3D(Vec3 p) {
    setAnchoredPosition({p.x, p.y});
    if (gameObject()) {
        Vec3 lp = transform()->localPosition();
        transform()->setLocalPosition({lp.x, lp.y, p.z});
    }
}

void RectNode::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectNode::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectNode::setAnchors(Vec2 mn, Vec2 mx) {
    // The anchored position is kept, so the rectangle shifts with its anchors: from 0.5 to 1 in a
    // parent 200 wide moves it by 100.
    syncFromTransform();
    anchorMin_ = mn;
    anchorMax_ = mx;
    applyLayout();
    detail::markLayoutDirty();
}

void RectNode::stretchToParent() {
    setAnchors({0, 0}, {1, 1});
    // Each offset setter holds the opposite corner still, so both calls are needed to bring the
    // size offset and anchored position to zero.
    setOffsetMin({0, 0});
    setOffsetMax({0, 0});
}

void RectNode::setPivot(Vec2 p) {
    syncFromTransform();
    pivot_ = p;
    applyLayout();
    detail::markLayoutDirty();
}

void RectNode::setSizeOffset(Vec2 s) {
    syncFromTransform();
    sizeOffset_ = s;
    applyLayout();
    detail::markLayoutDirty();
}

void RectNode::setSize(Vec2 s) {
    Vec2 span{};
    // Takes off what the anchors already span: a width of 300 in a parent 800 wide with anchors 0
    // and 1 stores an offset of -500.
    if (RectNode* p = parentNode()) span = mul2(p->size(), anchorMax_ - anchorMin_);
    setSizeOffset(s - span);
}

Vec2 RectNode::offsetMin() const { return anchoredPosition() - mul2(sizeOffset_, pivot_); }

Vec2 RectNode::offsetMax() const { return anchoredPosition() + mul2(sizeOffset_, Vec2{1, 1} - pivot_); }

void RectNode::setOffsetMin(Vec2 v) {
    // The opposite corner is read before anything changes, so it stays put. With it at 50, a new
    // minimum of -30 and pivot 0.5, the size offset becomes 80 and the anchored position 10.
    Vec2 mx = offsetMax();
    syncFromTransform();
    sizeOffset_ = mx - v;
    anchored_ = v + mul2(sizeOffset_, pivot_);
    applyLayout();
    detail::markLayoutDirty();
}

void RectNode::setOffsetMax(Vec2 v) {
    Vec2 mn = offsetMin();
    syncFromTransform();
    sizeOffset_ = v - mn;
    anchored_ = mn + mul2(sizeOffset_, pivot_);
    applyLayout();
    detail::markLayoutDirty();
}

std::array<Vec3, 4> RectNode::localCorners() const {
    Rect r = rect();
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0}, Vec3{r.xMax(), r.y, 0}};
}

std::array<Vec3, 4> RectNode::worldCorners() const {
    // Pending layout must run before the corners and matrix are read, or they would describe the
    // old placement.
    layoutIfNeeded();
    auto c = localCorners();
    if (!gameObject()) return c;
    const Mat4& m = transform()->localToWorldMatrix();
    for (Vec3& v : c) v = m.multiplyPoint3x4(v);
    return c;
}

}  // namespace eng::ui
