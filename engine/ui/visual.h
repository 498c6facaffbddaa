// Base of every drawn interface element (pictures, labels). A visual builds
// its triangles in its rectangle's local space and keeps them until something
// that shapes them changes (its fields, its size, the surface's scale).
// Components on the same object that implement GeometryModifier (outline,
// shadow) rewrite the triangles after each build.
//
// Colour is baked into the triangles; tint (used by control transitions) and
// the opacity of enclosing groups are applied when drawing.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

class Surface;

struct BuildContext {
    Rect rect;              // the element's rectangle, local space
    float pixelScale = 1;   // screen pixels per local unit (text rasterises at this)
};

class GeometryModifier {
public:
    virtual ~GeometryModifier() = default;
    virtual void modifyGeometry(Geometry& g, const BuildContext& ctx) = 0;
};

class Visual : public Component {
public:
    Visual();
    ~Visual() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    Color color() const { return color_; }
    void setColor(Color c);
    float alpha() const { return color_.a; }
    void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }
    // Multiplier applied when drawing, without a rebuild.
    Color tint() const { return tint_; }
    void setTint(Color t) { tint_ = t; }

    // Whether pointers can hit this element.
    bool raycastTarget = true;

    // What it draws with: null is the interface's own (texture times colour);
    // a material with a program of its own reads the extra vertex channels
    // its root surface lets through (Surface::additionalShaderChannels).
    const MaterialPtr& material() const { return material_; }
    void setMaterial(MaterialPtr m) { material_ = std::move(m); }

    RectNode* rectNode() const;
    Surface* surface() const;
    // The triangles for the current state, rebuilt when needed; pixelScale is
    // the root surface's scale (looked up when not given).
    const Geometry& geometry();
    const Geometry& geometry(float pixelScale);
    // Something that shapes the triangles changed.
    void markDirty() { dirty_ = true; }
    // Whether a point of the local rectangle counts as a hit.
    virtual bool hitTest(Vec2 local) const;
    // Counts rebuilds, so screen-space copies know when they are stale.
    unsigned geometryVersion() const { return geometryVersion_; }

    // Internal: the triangles moved to the screen, kept while nothing moves.
    struct ScreenCache {
        std::vector<UiVertex> vertices;
        Vec2 min, max;
        unsigned transformVersion = 0, geometryVersion = 0;
        Color tint;
        bool valid = false;
    };
    ScreenCache& screenCache() { return screenCache_; }

protected:
    virtual void build(Geometry& g, const BuildContext& ctx) = 0;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    MaterialPtr material_;
    Geometry geometry_;
    bool dirty_ = true;
    Rect builtRect_;
    float builtScale_ = 0;
    unsigned geometryVersion_ = 1;
    ScreenCache screenCache_;
    mutable Ref<RectNode> node_;
};

}  // namespace eng::ui
