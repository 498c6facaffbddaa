// What the interface draws in one frame: triangles in screen pixels (origin
// bottom-left) with texture coordinates and colours, in batches that share a
// texture, already clipped. Every surface, lowest sort order first, then the
// overlay layers (the debug interface) on top.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/geometry.h"
#include "engine/ui/ui_tree.h"

namespace eng::ui {

class Visual;

struct DrawBatch {
    TexturePtr texture;  // null: plain colour
    uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;

    void clear();
    size_t triangleCount() const { return indices.size() / 3; }
    // Local geometry moved to the screen by m's 2D part, times tint, clipped.
    void addGeometry(const Geometry& g, const Mat4& m, Color tint, const detail::ClipBox& clip);
    // A visual's geometry, reusing its screen-space copy while it stays put.
    void addVisual(Visual& v, float pixelScale, Color tint, const detail::ClipBox& clip);
    // Screen-space triangles (overlay layers), clipped to the box.
    void addTriangles(const TexturePtr& texture, const UiVertex* vertices, size_t vertexCount,
                      const uint32_t* indices, size_t indexCount, const detail::ClipBox& clip);

private:
    void useTexture(const TexturePtr& t);
    void pushIndex(uint32_t i);
    void addClippedTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const detail::ClipBox& clip);
    void addTransformed(const Geometry& g, const std::vector<UiVertex>& screen, Vec2 mn, Vec2 mx,
                        const detail::ClipBox& clip);
    std::vector<UiVertex> scratch_;
    std::vector<UiVertex> poly_;
};

// Builds this frame's interface into out.
void buildDrawList(DrawList& out);

// Adds a layer drawn over every surface, in ascending order; returns its id.
int addOverlayLayer(int order, std::function<void(DrawList&)> fill);
void removeOverlayLayer(int id);

}  // namespace eng::ui
