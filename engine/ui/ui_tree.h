// Internal: one walk over every active surface that lists its visible
// elements in drawing order (bottom first), with what the walk accumulated on
// the way down: opacity, whether ray casts pass, and the clip box. Drawing and
// pointer ray casts both read it.
#pragma once

#include <limits>
#include <vector>

#include "engine/base/math.h"

namespace eng::ui {
class Visual;
class RectNode;
class Surface;
}  // namespace eng::ui

namespace eng::ui::detail {

struct ClipBox {
    Vec2 min{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Vec2 max{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    bool active = false;
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return min.x >= max.x || min.y >= max.y; }
    ClipBox intersect(Vec2 mn, Vec2 mx) const;
};

struct VisualEntry {
    Visual* visual = nullptr;
    RectNode* node = nullptr;
    Surface* layer = nullptr;  // the surface whose sorting layer holds it
    ClipBox clip;
    float alpha = 1;
    bool raycastable = true;   // raycastTarget and no group lets pointers through
    float pixelScale = 1;
    unsigned channels = 0;  // the root surface's additionalShaderChannels
};

// Fills out with every visible element, bottom first.
void collectTree(std::vector<VisualEntry>& out);

}  // namespace eng::ui::detail
