// The rectangle of an interface element, laid out inside its parent's
// rectangle. Anchors are fractions of the parent's rectangle; the element's
// pivot sits at the anchor point (lerp of the anchors by the pivot) moved by
// the anchored position; its size is the anchors' span plus sizeOffset.
//
// Position, rotation and scale live on the object's Transform as everywhere
// else: the anchored position and the transform's local position are one
// state, so a tween or a drag that moves the transform moves the rectangle.
// Layout runs before events and before drawing; queries made in between bring
// it up to date themselves.
#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace eng::ui {

class Visual;
class OpacityGroup;
class RectClip;
class Surface;

// An axis-aligned rectangle: x, y of the minimum corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect fromMinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Point at normalised coordinates (0,0 bottom-left … 1,1 top-right).
    Vec2 at(Vec2 n) const { return {x + width * n.x, y + height * n.y}; }
    bool operator==(const Rect&) const = default;
};

class RectNode : public Component {
public:
    RectNode();
    ~RectNode() override;
    std::string typeName() const override { return "RectNode"; }

    // The RectNode of the parent object, or null.
    RectNode* parentNode() const;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    // Both anchors at one point of the parent (e.g. {1, 1} for top-right).
    void setAnchor(Vec2 a) { setAnchors(a, a); }
    // Anchors at the parent's corners and no offsets: fills the parent.
    void stretchToParent();

    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);

    // Pivot relative to the anchor point, in the parent's units.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vec3 p);

    // Size beyond the span of the anchors; equal to size() when the anchors meet.
    Vec2 sizeOffset() const { return sizeOffset_; }
    void setSizeOffset(Vec2 s);
    // The rectangle's size in its own units.
    Vec2 size() const;
    // Sets the size, whatever the anchors.
    void setSize(Vec2 s);
    void setSize(float w, float h) { setSize(Vec2{w, h}); }
    void setWidth(float w) { setSize({w, size().y}); }
    void setHeight(float h) { setSize({size().x, h}); }

    // Bottom-left and top-right corners relative to their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    std::array<Vec3, 4> localCorners() const;

    // Internal: brings the transform in line with anchors and parent size.
    void applyLayout();
    // Internal, cached lookups for the walks of layout, drawing and events.
    struct Parts {
        Visual* visual = nullptr;
        OpacityGroup* group = nullptr;
        RectClip* clip = nullptr;
        Surface* surface = nullptr;
    };
    const Parts& parts() const;
    const std::vector<RectNode*>& childNodes() const;
    // Internal: a surface drives its own rectangle from the screen.
    void setDrivenBySurface(bool driven) { driven_ = driven; }
    bool drivenBySurface() const { return driven_; }

private:
    Vec2 anchorReference() const;  // anchor point in the parent's local space
    void syncFromTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeOffset_{100, 100};
    mutable Vec2 anchored_{};
    // What layout last wrote, to notice moves made through the transform.
    mutable Vec2 lastWritten_{};
    mutable Vec2 lastReference_{};
    mutable const void* lastParent_ = nullptr;
    mutable bool synced_ = false;
    bool driven_ = false;

    mutable const void* cachedParentTransform_ = nullptr;
    mutable RectNode* cachedParent_ = nullptr;
    mutable bool parentCached_ = false;
    mutable Parts parts_;
    mutable unsigned partsVersion_ = 0;
    mutable std::vector<const void*> childTransforms_;
    mutable std::vector<RectNode*> childNodes_;
    mutable unsigned childVersion_ = 0;
    mutable unsigned parentVersion_ = 0;
    mutable Vec2 cachedSize_;
    mutable unsigned sizeGeneration_ = 0;
    mutable const void* sizeParent_ = nullptr;

public:
    size_t registrySlot = 0;  // internal: place in the layout registry
    const void* layoutParent = nullptr;  // internal: the parent transform when last laid out
};

}  // namespace eng::ui
