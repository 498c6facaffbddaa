/*
 * Builds indexed triangle lists whose segments each cover a run of indices drawn with one texture,
 * and clips convex polygons before they are added. The add functions go through pushVertex and
 * pushIndex, which keep extras as long as vertices and the last segment's count in step with
 * indices. Call useTexture before adding the shapes it applies to. Clipping works on a separate
 * vertex list that addConvex can then take.
 */
#include "engine/ui/geometry.h"

#include <cmath>

namespace eng::ui {

void Geometry::clear() {
    vertices.clear();
    indices.clear();
    segments.clear();
    extras.clear();
    extrasOn_ = false;
}

void Geometry::enableExtras() {
    // Vertices already present get zeroed extras, so extras and vertices share one index from here
    // on.
    extras.resize(vertices.size());
    extrasOn_ = true;
}

void Geometry::useTexture(const TexturePtr& texture) {
    if (!segments.empty()) {
        GeometrySegment& last = segments.back();
        if (last.texture == texture) return;
        // A segment that has no indices yet is retargeted instead of left empty: choosing A, then
        // B, before adding a shape leaves one segment, for B.
        if (last.indexCount == 0) {
            last.texture = texture;
            return;
        }
    }
    segments.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
}

uint32_t Geometry::pushVertex(const UiVertex& v) {
    vertices.push_back(v);
    if (extrasOn_) extras.emplace_back();
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Geometry::pushIndex(uint32_t i) {
    // Shapes added before a texture is chosen go into an untextured segment.
    if (segments.empty()) segments.push_back({nullptr, static_cast<uint32_t>(indices.size()), 0});
    indices.push_back(i);
    ++segments.back().indexCount;
}

void Geometry::addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    uint32_t i = pushVertex(a);
    pushVertex(b);
    pushVertex(c);
    pushIndex(i);
    pushIndex(i + 1);
    pushIndex(i + 2);
}

void Geometry::addQuad(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color color) {
    addQuad({mn, uvMin, color}, {{mn.x, mx.y}, {uvMin.x, uvMax.y}, color}, {mx, uvMax, color},
            {{mx.x, mn.y}, {uvMax.x, uvMin.y}, color});
}

void Geometry::addQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
    uint32_t i = pushVertex(bl);
    pushVertex(tl);
    pushVertex(tr);
    pushVertex(br);
    // Two triangles share the diagonal from bottom-left to top-right: corners 0, 1, 2 and 0, 2, 3.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) pushIndex(i + k);
}

void Geometry::addConvex(const std::vector<UiVertex>& polygon) {
    if (polygon.size() < 3) return;
    uint32_t first = static_cast<uint32_t>(vertices.size());
    for (const UiVertex& v : polygon) pushVertex(v);
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three corners add
    // nothing.
    for (uint32_t k = 1; k + 1 < polygon.size(); ++k) {
        pushIndex(first);
        pushIndex(first + k);
        pushIndex(first + k + 1);
    }
}

void Geometry::append(const Geometry& other) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // Extras must be switched on before the vertices are copied, so that existing vertices are
    // padded first and the other's extras land at matching indices.
    if (other.extrasOn_ && !extrasOn_) enableExtras();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    if (extrasOn_) {
        if (other.extrasOn_) extras.insert(extras.end(), other.extras.begin(), other.extras.end());
        // Pads with zeros when only this geometry has extras.
        extras.resize(vertices.size());
    }
    for (const GeometrySegment& s : other.segments) {
        useTexture(s.texture);
        // Indices are shifted by the vertex count before the append: with 4 vertices here, the
        // other's index 2 becomes 6.
        for (uint32_t k = 0; k < s.indexCount; ++k) pushIndex(base + other.indices[s.firstIndex + k]);
    }
}

float Geometry::area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
             c = vertices[indices[i + 2]].position;
        // Half the cross product, made positive so winding does not matter; overlapping triangles
        // count in full. Corners (0,0), (4,0), (0,3) give 6.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

namespace {

UiVertex mix(const UiVertex& a, const UiVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            Color::lerpUnclamped(a.color, b.color, t)};
}

}  // namespace

void clipConvex(std::vector<UiVertex>& poly, Vec2 origin, Vec2 normal) {
    if (poly.empty()) return;
    std::vector<UiVertex> out;
    out.reserve(poly.size() + 2);
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const UiVertex& a = poly[i];
        const UiVertex& b = poly[(i + 1) % n];
        float da = Vec2::dot(a.position - origin, normal);
        float db = Vec2::dot(b.position - origin, normal);
        if (da >= 0) out.push_back(a);
        // The edge crosses the line, so the divisor cannot be zero. Distances 3 and -1 give t = 3
        // / 4, three quarters of the way from a to b.
        if ((da >= 0) != (db >= 0)) out.push_back(mix(a, b, da / (da - db)));
    }
    poly.swap(out);
}

void clipConvexToBox(std::vector<UiVertex>& poly, Vec2 mn, Vec2 mx) {
    // The min corner lies on the left and bottom edges and the max corner on the right and top
    // ones, so two origins serve four cuts with inward normals. A polygon wholly outside ends up
    // empty.
    clipConvex(poly, mn, {1, 0});
    clipConvex(poly, mn, {0, 1});
    clipConvex(poly, mx, {-1, 0});
    clipConvex(poly, mx, {0, -1});
}

}  // namespace eng::ui
