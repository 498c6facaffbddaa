/*
 * Builds the look's flat discs, fading rings, cylinders and joined copies as plain vertex and
 * index lists. The flat fades share one path: addFade lists radii with eased colours, rings turns
 * each into a circle of vertices, and joinRows stitches neighbouring circles together. The tiled
 * disc and the cylinder's cap use the same circles as fans around a centre vertex. Segment counts
 * are raised to at least 3 before a circle is made.
 */
#include "scenes/main_look_meshes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace cubemerge::look {

namespace {

// Eases in and out with no slope at either end, so a fade has no visible start or stop. Expects t
// from 0 to 1; 0.25 gives about 0.156 and 0.5 gives 0.5.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Ring k of a fan: positions on a circle, counter-clockwise seen from above.
void addCircle(eng::Mesh& m, float radius, float y, eng::Color color, int segments, float uvScale, bool tiled) {
    // Adds segments + 1 vertices: the last repeats the first position, so index code can use k + 1
    // without wrapping round. Callers count on this row length.
    for (int k = 0; k <= segments; ++k) {
        const float a = 2.0f * eng::kPi * static_cast<float>(k) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        m.positions.push_back({c * radius, y, s * radius});
        m.normals.push_back({0, 1, 0});
        m.colors.push_back(color);
        // Tiled coordinates follow the position on the floor, so tiles keep their size at any
        // radius. Otherwise the circle is placed around the picture's middle, and a scale of 1
        // reaches its borders.
        m.uvs.push_back(tiled ? eng::Vec2{c * radius * uvScale, s * radius * uvScale}
                              : eng::Vec2{0.5f + 0.5f * c * uvScale, 0.5f + 0.5f * s * uvScale});
    }
}

// Joins circle rows a and b (b outside a), clockwise seen from above.
void joinRows(std::vector<uint32_t>& idx, uint32_t a, uint32_t b, int segments) {
    // Two triangles per segment. Swapping two corners would turn the faces downwards.
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k)
        idx.insert(idx.end(), {a + k, b + k + 1, b + k, a + k, a + k + 1, b + k + 1});
}

struct Row {
    float radius;
    eng::Color color;
};

// Concentric circles joined into one flat mesh, innermost first.
eng::MeshPtr rings(const char* name, const std::vector<Row>& rows, int segments) {
    auto m = std::make_shared<eng::Mesh>(name);
    const int seg = std::max(3, segments);
    // The last row must be the widest, since its radius scales the texture coordinates of all
    // rows; the list must not be empty. The lower limit avoids a division by zero.
    const float ro = std::max(rows.back().radius, 1e-3f);
    std::vector<uint32_t> idx;
    for (size_t r = 0; r < rows.size(); ++r) {
        addCircle(*m, rows[r].radius, 0.0f, rows[r].color, seg, rows[r].radius / ro, false);
        if (r > 0) {
            // First vertex of this row. With 3 segments a row has 4 vertices, so row 2 starts at 8
            // and is joined to the row starting at 4.
            const auto b = static_cast<uint32_t>(r * static_cast<size_t>(seg + 1));
            joinRows(idx, b - static_cast<uint32_t>(seg + 1), b, seg);
        }
    }
    m->setIndices(std::move(idx));
    return m;
}

// Rows from `from` to `to` radius, the colour easing between the two.
void addFade(std::vector<Row>& rows, float from, float to, eng::Color a, eng::Color b, int bands) {
    // n bands need n + 1 rows, both ends included: from 2 to 4 in 4 bands gives radii 2, 2.5, 3,
    // 3.5 and 4.
    const int n = std::max(1, bands);
    for (int k = 0; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        rows.push_back({from + (to - from) * t, eng::Color::lerpUnclamped(a, b, smooth(t))});
    }
}

}  // namespace

eng::MeshPtr fadingRing(float inner, float outer, eng::Color innerColor, eng::Color outerColor, int bands,
                        int segments) {
    const float ro = std::max(outer, 1e-3f);
    std::vector<Row> rows;
    // An inner radius beyond the outer one is pulled back to it, giving an empty ring instead of
    // one turned inside out.
    addFade(rows, std::clamp(inner, 0.0f, ro), ro, innerColor, outerColor, bands);
    return rings("FadingRing", rows, segments);
}

eng::MeshPtr groundDisc(float radius, float fadeStart, float fadeEnd, eng::Color inner, eng::Color outer,
                        int segments) {
    const float r = std::max(radius, 1e-3f);
    // The start is limited first because it is the lower bound for the end, and std::clamp needs
    // its bounds in order.
    const float start = std::clamp(fadeStart, 0.0f, r);
    const float end = std::clamp(fadeEnd, start, r);
    std::vector<Row> rows{{0.0f, inner}};
    addFade(rows, start, end, inner, outer, 12);
    // Carries the plain outer colour on to the full radius. The default radii 90, 8 and 55 give 15
    // rows: the centre, 13 for the fade and this one.
    if (end < r) rows.push_back({r, outer});
    return rings("Ground", rows, segments);
}

eng::MeshPtr tiledDisc(float radius, float tile, int segments) {
    auto m = std::make_shared<eng::Mesh>("TiledDisc");
    const int seg = std::max(3, segments);
    // Texture repeats per unit of length: a tile of 2 gives 0.5, so the picture starts again every
    // 2 units.
    const float perUnit = 1.0f / std::max(tile, 1e-3f);
    m->positions.push_back({0, 0, 0});
    m->normals.push_back({0, 1, 0});
    m->colors.push_back(eng::Color::white());
    m->uvs.push_back({0, 0});
    addCircle(*m, radius, 0.0f, eng::Color::white(), seg, perUnit, true);
    std::vector<uint32_t> idx;
    // Vertex 0 is the centre and the circle starts at 1, so k + 1 ends on the repeated closing
    // vertex.
    for (uint32_t k = 1; k <= static_cast<uint32_t>(seg); ++k) idx.insert(idx.end(), {0u, k + 1, k});
    m->setIndices(std::move(idx));
    return m;
}

// Stands on y = 0 and has no bottom face, so it suits things that rest on something.
eng::MeshPtr cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<eng::Mesh>("Cylinder");
    const int seg = std::max(3, segments);
    std::vector<uint32_t> side, top;
    // Side: two rows with outward normals.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 0.0f : height;
        for (int k = 0; k <= seg; ++k) {
            const float a = 2.0f * eng::kPi * static_cast<float>(k) / static_cast<float>(seg);
            const float c = std::cos(a), s = std::sin(a);
            m->positions.push_back({c * radius, y, s * radius});
            m->normals.push_back({c, 0, s});
            m->colors.push_back(eng::Color::white());
            m->uvs.push_back({static_cast<float>(k) / static_cast<float>(seg), static_cast<float>(row)});
        }
    }
    // Seen from outside the angle grows to the right, so (bottom k, top k, top k+1) is clockwise.
    const auto up = static_cast<uint32_t>(seg + 1);
    for (uint32_t k = 0; k < static_cast<uint32_t>(seg); ++k)
        side.insert(side.end(), {k, up + k, up + k + 1, k, up + k + 1, k + 1});
    // Top cap: a fan facing up.
    const auto centre = static_cast<uint32_t>(m->positions.size());
    // The cap has its own rim vertices because its normals point up while those of the side point
    // outwards; sharing them would round off the edge's shading.
    m->positions.push_back({0, height, 0});
    m->normals.push_back({0, 1, 0});
    m->colors.push_back(eng::Color::white());
    m->uvs.push_back({0.5f, 0.5f});
    addCircle(*m, radius, height, eng::Color::white(), seg, 1.0f, false);
    for (uint32_t k = 1; k <= static_cast<uint32_t>(seg); ++k) top.insert(top.end(), {centre, centre + k + 1, centre + k});
    m->setSubMeshCount(2);
    m->setIndices(std::move(side), 0);
    m->setIndices(std::move(top), 1);
    return m;
}

// Copies the part once per placement and keeps its sub-meshes apart, so the result takes the same
// material list as the part. No placements give an empty mesh.
eng::MeshPtr joined(const eng::Mesh& part, const std::vector<eng::Mat4>& placements, const char* name) {
    auto m = std::make_shared<eng::Mesh>(name);
    const int subs = std::max(1, part.subMeshCount());
    m->setSubMeshCount(subs);
    std::vector<std::vector<uint32_t>> indices(static_cast<size_t>(subs));
    for (const eng::Mat4& place : placements) {
        // Vertices present before this copy, added to each of its indices. A 28-segment cylinder
        // has 88 vertices, so the second copy's indices are shifted by 88.
        const auto base = static_cast<uint32_t>(m->positions.size());
        for (size_t i = 0; i < part.positions.size(); ++i) {
            m->positions.push_back(place.multiplyPoint3x4(part.positions[i]));
            // Rotation and even scaling keep normals right; a placement that stretches one axis
            // would tilt them.
            m->normals.push_back(place.multiplyVector(i < part.normals.size() ? part.normals[i] : eng::Vec3{0, 0, -1})
                                     .normalized());
            m->uvs.push_back(i < part.uvs.size() ? part.uvs[i] : eng::Vec2{});
            m->colors.push_back(i < part.colors.size() ? part.colors[i] : eng::Color::white());
        }
        for (int s = 0; s < subs; ++s)
            for (uint32_t k : part.indices(s)) indices[static_cast<size_t>(s)].push_back(base + k);
    }
    for (int s = 0; s < subs; ++s) m->setIndices(std::move(indices[static_cast<size_t>(s)]), s);
    return m;
}

}  // namespace cubemerge::look
