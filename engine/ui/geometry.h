// Triangles of interface elements: positions in the element's local space (or,
// in a draw list, in screen pixels), texture coordinates and colours, split
// into segments that share one texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng::ui {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// Channels beyond position, uv and colour, for materials with a program of
// their own (see Visual::setMaterial): texture coordinates 1-3 and a tangent.
struct UiVertexExtra {
    Vec2 uv1, uv2, uv3;
    Vec4 tangent;
};

struct GeometrySegment {
    TexturePtr texture;  // null: plain colour
    uint32_t firstIndex = 0, indexCount = 0;
};

class Geometry {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GeometrySegment> segments;
    // One per vertex once enabled (vertices added later get zeros); empty otherwise.
    std::vector<UiVertexExtra> extras;

    void clear();
    void enableExtras();
    bool hasExtras() const { return extrasOn_; }
    bool empty() const { return indices.empty(); }
    // What follows is drawn with this texture (a new segment when it changes).
    void useTexture(const TexturePtr& texture);
    void addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Axis-aligned quad from min to max corner with matching texture corners.
    void addQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void addQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br);
    // A convex polygon, as a fan from its first vertex.
    void addConvex(const std::vector<UiVertex>& polygon);
    // Appends another geometry (segments kept).
    void append(const Geometry& other);
    // Total area of the triangles.
    float area() const;

private:
    uint32_t pushVertex(const UiVertex& v);
    void pushIndex(uint32_t i);
    bool extrasOn_ = false;
};

// Keeps the part of a convex polygon where dot(p - origin, normal) >= 0,
// interpolating texture coordinates and colours along cut edges.
void clipConvex(std::vector<UiVertex>& polygon, Vec2 origin, Vec2 normal);
// Keeps the part inside an axis-aligned box.
void clipConvexToBox(std::vector<UiVertex>& polygon, Vec2 min, Vec2 max);

}  // namespace eng::ui
