/*
 * Builds an element's triangles on demand and reuses them until the dirty flag is set or the
 * rectangle or pixel scale differs from the last build. Enabling, disabling and destroying a
 * visual also advance the shared structure version.
 */
#include "engine/ui/visual.h"

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/ui/surface.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

Visual::Visual() = default;

Visual::~Visual() { detail::markStructureChanged(); }

void Visual::onCreate() {
    // Every visual needs a rectangle to live in.
    if (!gameObject()->getComponent<RectNode>()) gameObject()->addComponent<RectNode>();
}

void Visual::onEnable() {
    detail::markStructureChanged();
    dirty_ = true;
}

void Visual::onDisable() { detail::markStructureChanged(); }

void Visual::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

RectNode* Visual::rectNode() const {
    // Looked up again whenever the cached reference is empty.
    if (!node_ && gameObject()) node_ = gameObject()->getComponent<RectNode>();
    return node_.get();
}

Surface* Visual::surface() const { return gameObject() ? gameObject()->getComponentInParent<Surface>() : nullptr; }

const Geometry& Visual::geometry() {
    Surface* s = surface();
    // A nested surface takes its scale from the root; without any surface the scale is 1.
    if (s) s = s->rootSurface();
    return geometry(s ? s->scaleFactor() : 1.0f);
}

const Geometry& Visual::geometry(float pixelScale) {
    RectNode* node = rectNode();
    BuildContext ctx;
    ctx.rect = node ? node->rect() : Rect{};
    ctx.pixelScale = pixelScale;
    if (dirty_ || !(ctx.rect == builtRect_) || ctx.pixelScale != builtScale_) {
        geometry_.clear();
        Runtime::guarded(this, "build", [&] {
            build(geometry_, ctx);
            // Modifiers run in component order, each working on the previous one's output.
            for (const auto& c : gameObject()->components())
                if (auto* m = dynamic_cast<GeometryModifier*>(c.get()); m && c->isActiveAndEnabled())
                    m->modifyGeometry(geometry_, ctx);
        });
        // Recorded even if the guarded build failed, so it is not retried on each call until
        // something changes.
        builtRect_ = ctx.rect;
        builtScale_ = ctx.pixelScale;
        dirty_ = false;
        ++geometryVersion_;
    }
    return geometry_;
}

bool Visual::hitTest(Vec2 local) const {
    RectNode* node = rectNode();
    return node && node->rect().contains(local);
}

}  // namespace eng::ui
