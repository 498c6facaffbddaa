// What the interface draws in one frame: triangles in screen pixels (origin
// bottom-left) with texture coordinates and colours, in batches that share a
// texture, a material and a clip rectangle. Every surface, lowest sort order
// first, then the overlay layers (the debug interface) on top.
//
// Clipping happens on the GPU: each batch carries the pixels it may draw in
// (the element's clips and the screen intersected) and the backend scissors
// to it. Geometry wholly outside its clip is left out; geometry wholly inside
// goes with the screen's rectangle, so it batches with its unclipped
// neighbours. Pointer hits are clipped on the CPU (pointer_events).
#pragma once

#include <functional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/geometry.h"
#include "engine/ui/ui_tree.h"

namespace eng::ui {

class Visual;

struct DrawBatch {
    TexturePtr texture;    // null: plain colour
    MaterialPtr material;  // null: the interface's own
    ScissorRect clip;      // screen pixels the batch may draw in
    uint32_t firstIndex = 0, indexCount = 0;
};

class DrawList {
public:
    std::vector<UiVertex> vertices;
    // Empty, or one per vertex once any element brought extra channels.
    std::vector<UiVertexExtra> extras;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;

    void clear();
    size_t triangleCount() const { return indices.size() / 3; }
    // The screen every batch is clipped to (buildDrawList sets it); unbounded until set.
    void setScreen(int width, int height);
    // The pixels a clip box keeps: whole pixels whose centres are inside, on the screen.
    ScissorRect clipRect(const detail::ClipBox& clip) const;

    // Local geometry moved to the screen by m's 2D part, times tint; channels
    // (ShaderChannel bits) say which extra channels pass.
    void addGeometry(const Geometry& g, const Mat4& m, Color tint, const detail::ClipBox& clip,
                     const MaterialPtr& material = nullptr, unsigned channels = 0);
    // A visual's geometry with its material, reusing its screen-space copy while it stays put.
    void addVisual(Visual& v, float pixelScale, Color tint, const detail::ClipBox& clip, unsigned channels = 0);
    // Screen-space triangles (overlay layers), clipped to the box.
    void addTriangles(const TexturePtr& texture, const UiVertex* vertices, size_t vertexCount,
                      const uint32_t* indices, size_t indexCount, const detail::ClipBox& clip);

private:
    void useBatch(const TexturePtr& t, const MaterialPtr& m, const ScissorRect& clip);
    void addTransformed(const Geometry& g, const std::vector<UiVertex>& screen, Vec2 mn, Vec2 mx,
                        const detail::ClipBox& clip, const MaterialPtr& material, unsigned channels);
    void appendExtras(const Geometry& g, unsigned channels);
    // Plain colour geometry joins a neighbouring batch of an atlas page by
    // sampling the page's white spot. While the last batch holds only whole
    // plain geometries, they are the vertices from plainFrom_ on.
    TexturePtr joinPlain(const TexturePtr& t, const MaterialPtr& m, const ScissorRect& clip, bool plain,
                         uint32_t base);
    bool plainBatch_ = false;
    uint32_t plainFrom_ = 0;
    ScissorRect screen_{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    std::vector<UiVertex> scratch_;
};

// Builds this frame's interface into out.
void buildDrawList(DrawList& out);

// Adds a layer drawn over every surface, in ascending order; returns its id.
int addOverlayLayer(int order, std::function<void(DrawList&)> fill);
void removeOverlayLayer(int id);

}  // namespace eng::ui
