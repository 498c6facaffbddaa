/*
 * Keeps a root surface's rectangle matched to the screen and maintains the list of live surfaces.
 * Enabling, disabling and destroying a surface mark the interface structure as changed.
 * fitToScreen does the sizing: it takes the scale from scaleFactor, compares it and the screen
 * size with the last fit, and on a difference writes the transform, anchors and size. A nested
 * surface takes its scale from the outermost one and is not driven by the screen.
 */
#include "engine/ui/surface.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {
// The list is allocated once and not freed, so a surface destroyed during program exit can still
// take itself off it.
std::vector<Surface*>& registry() {
    static auto* v = new std::vector<Surface*>();
    return *v;
}
}  // namespace

Surface::Surface() { registry().push_back(this); }

Surface::~Surface() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    detail::markStructureChanged();
    detail::markLayoutDirty();
}

const std::vector<Surface*>& Surface::all() { return registry(); }

void Surface::onCreate() {
    if (!gameObject()->getComponent<RectNode>()) gameObject()->addComponent<RectNode>();
    install();
}

void Surface::onEnable() {
    // Computed scales are positive, so -1 cannot match and the next fitToScreen goes past its
    // unchanged check.
    lastScale_ = -1;  // fit again
    detail::markStructureChanged();
    detail::markLayoutDirty();
}

void Surface::onDisable() { detail::markStructureChanged(); }

RectNode* Surface::rectNode() const { return gameObject() ? gameObject()->getComponent<RectNode>() : nullptr; }

bool Surface::isRoot() const {
    Transform* p = gameObject() ? gameObject()->transform()->parent() : nullptr;
    return !p || !p->gameObject()->getComponentInParent<Surface>();
}

Surface* Surface::rootSurface() {
    Surface* root = this;
    // The walk goes on to the top, so the last surface found, the outermost, wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* s = p->gameObject()->getComponent<Surface>()) root = s;
    return root;
}

// With a 2160 × 1920 screen and a 1080 × 1920 reference, lw is 1 and lh is 0: match 0 gives 2,
// match 0.5 gives about 1.41, match 1 gives 1. Sizes of zero or less give 1, which keeps log2
// defined.
float Surface::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = clamp01(match);
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * m);
}

float Surface::scaleFactor() const {
    if (!isRoot()) {
        auto* self = const_cast<Surface*>(this);
        Surface* root = self->rootSurface();
        // The comparison prevents endless recursion should the walk find no outer surface.
        return root != this ? root->scaleFactor() : 1.0f;
    }
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
    return scaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution,
                    matchWidthOrHeight);
}

bool Surface::fitToScreen() {
    RectNode* node = rectNode();
    if (!node) return false;
    if (!isRoot()) {
        node->setDrivenBySurface(false);
        return false;
    }
    node->setDrivenBySurface(true);
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    float s = scaleFactor();
    if (screen == lastScreen_ && s == lastScale_) return false;
    lastScreen_ = screen;
    lastScale_ = s;
    Transform* t = transform();
    Vec2 pv = node->pivot();
    // Surface units times the scale are screen pixels; world space is screen space.
    t->setRotation(Quat::identity());
    Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3::one();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    // Dividing by the parent's scale makes the overall scale come out as s; a zero parent scale
    // leaves s as it is.
    t->setLocalScale({safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), safeDiv(s, parentScale.z)});
    t->setPosition({screen.x * pv.x, screen.y * pv.y, 0});
    node->setAnchors({0, 0}, {0, 0});
    // At 2160 × 3840 with scale 2 the node becomes 1080 × 1920 units.
    node->setSizeOffset({screen.x / s, screen.y / s});
    return true;
}

}  // namespace eng::ui
