#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

namespace eng::meshes {

namespace {

struct Face {
    Vec3 n, u, v;  // outward normal, right and up as seen from outside
};

// Right = up x viewing direction, with the viewer looking along -n.
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

// Grid cell (a bottom-left, b bottom-right, c top-right, d top-left) as two clockwise triangles.
void addQuad(std::vector<uint32_t>& idx, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    idx.insert(idx.end(), {a, d, c, a, c, b});
}

}  // namespace

MeshPtr cube(float size) {
    return roundedCube(size, 0.0f, 1);
}

MeshPtr roundedCube(float size, float bevel, int segments) {
    float h = size * 0.5f;
    float r = std::clamp(bevel, 0.0f, h);
    int seg = r > 0 ? std::max(1, segments) : 0;
    // Grid coordinates along one face axis: the rounded bands at both ends, flat in between.
    std::vector<float> axis;
    if (seg == 0) {
        axis = {-h, h};
    } else {
        for (int k = 0; k <= seg; ++k) axis.push_back(-h + r * static_cast<float>(k) / static_cast<float>(seg));
        for (int k = 0; k <= seg; ++k) {
            float t = h - r + r * static_cast<float>(k) / static_cast<float>(seg);
            if (t > axis.back() + 1e-6f) axis.push_back(t);
        }
    }
    auto n = static_cast<uint32_t>(axis.size());
    float inner = h - r;

    auto m = std::make_shared<Mesh>(r > 0 ? "RoundedCube" : "Cube");
    std::vector<uint32_t> idx, overlay;
    // The number overlay leaves out the corner patches (the bevel bends both
    // ways there) and, on a bevel of two or more segments, the outermost band:
    // a picture centred on the face keeps its ink clear of both, and fewer
    // triangles per cube are most of what a large pile costs to draw.
    const uint32_t rim = seg >= 2 ? 1u : 0u;
    const auto inBevel = [&](uint32_t k) { return seg > 0 && (k < static_cast<uint32_t>(seg) || k + 1 + seg >= n); };
    for (const Face& f : kFaces) {
        auto base = static_cast<uint32_t>(m->positions.size());
        for (uint32_t j = 0; j < n; ++j) {
            for (uint32_t i = 0; i < n; ++i) {
                float s = axis[i], t = axis[j];
                Vec3 p = f.n * h + f.u * s + f.v * t;
                Vec3 normal = f.n;
                if (r > 0) {
                    // Pull the point onto a sphere of radius r around the nearest inner-box point.
                    Vec3 c{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                           std::clamp(p.z, -inner, inner)};
                    Vec3 d = (p - c).normalized();
                    if (d.sqrMagnitude() < 0.5f) d = f.n;
                    p = c + d * r;
                    normal = d;
                }
                m->positions.push_back(p);
                m->normals.push_back(normal);
                m->uvs.push_back({(s + h) / size, (t + h) / size});
            }
        }
        for (uint32_t j = 0; j + 1 < n; ++j)
            for (uint32_t i = 0; i + 1 < n; ++i) {
                uint32_t a = base + j * n + i;
                addQuad(idx, a, a + 1, a + 1 + n, a + n);
                if (i >= rim && j >= rim && i + 1 + rim < n && j + 1 + rim < n && !(inBevel(i) && inBevel(j)))
                    addQuad(overlay, a, a + 1, a + 1 + n, a + n);
            }
    }
    m->setIndices(std::move(idx), 0);
    m->setIndices(std::move(overlay), 1);
    return m;
}

MeshPtr plane(float width, float depth, int segments) {
    int seg = std::max(1, segments);
    auto m = std::make_shared<Mesh>("Plane");
    // Cells need one more point than their count on each side: 10 segments make 121 vertices and
    // 100 cells.
    auto n = static_cast<uint32_t>(seg + 1);
    for (int j = 0; j <= seg; ++j)
        for (int i = 0; i <= seg; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(seg);
            float v = static_cast<float>(j) / static_cast<float>(seg);
            m->positions.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back({u, v});
        }
    std::vector<uint32_t> idx;
    for (uint32_t j = 0; j + 1 < n; ++j)
        for (uint32_t i = 0; i + 1 < n; ++i) {
            uint32_t a = j * n + i;
            addQuad(idx, a, a + 1, a + 1 + n, a + n);
        }
    m->setIndices(std::move(idx));
    return m;
}

MeshPtr disc(float radius, int segments) {
    int seg = std::max(3, segments);
    auto m = std::make_shared<Mesh>("Disc");
    m->positions.push_back({0, 0, 0});
    m->normals.push_back({0, 1, 0});
    m->uvs.push_back({0.5f, 0.5f});
    // The loop includes k = seg, repeating the first rim point so that the last triangle needs no
    // wrap-around. With 3 segments the rim is vertices 1 to 4 and the last triangle is 0, 4, 3.
    for (int k = 0; k <= seg; ++k) {
        float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(seg);
        float c = std::cos(a), s = std::sin(a);
        m->positions.push_back({c * radius, 0, s * radius});
        m->normals.push_back({0, 1, 0});
        m->uvs.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    std::vector<uint32_t> idx;
    // The angle grows counter-clockwise seen from above, so (centre, next, this) is clockwise.
    for (uint32_t k = 1; k <= static_cast<uint32_t>(seg); ++k) idx.insert(idx.end(), {0u, k + 1, k});
    m->setIndices(std::move(idx));
    return m;
}

MeshPtr ring(float innerRadius, float outerRadius, int segments) {
    int seg = std::max(3, segments);
    // The floor keeps the uv division by ro away from zero, and clamping the inner radius to ro
    // stops the ring from turning inside out.
    float ro = std::max(outerRadius, 1e-4f);
    float ri = std::clamp(innerRadius, 0.0f, ro);
    auto m = std::make_shared<Mesh>("Ring");
    for (int k = 0; k <= seg; ++k) {
        float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(seg);
        float c = std::cos(a), s = std::sin(a);
        for (float rad : {ri, ro}) {
            m->positions.push_back({c * rad, 0, s * rad});
            m->normals.push_back({0, 1, 0});
            // Scaling by rad / ro maps the texture flat across the whole disc: radii 1 and 2 put
            // the inner edge at u = 0.75 for angle 0.
            m->uvs.push_back({0.5f + 0.5f * c * rad / ro, 0.5f + 0.5f * s * rad / ro});
        }
    }
    std::vector<uint32_t> idx;
    for (uint32_t k = 0; k < static_cast<uint32_t>(seg); ++k) {
        uint32_t i0 = 2 * k, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
        // Inner vertices are even and outer ones odd, so k = 0 gives 0, 3, 1 and 0, 2, 3. An inner
        // radius of 0 leaves the second triangle without area.
        idx.insert(idx.end(), {i0, o1, o0, i0, i1, o1});
    }
    m->setIndices(std::move(idx));
    return m;
}

MeshPtr quad(float width, float height) {
    auto m = std::make_shared<Mesh>("Quad");
    float hw = width * 0.5f, hh = height * 0.5f;
    // The corners follow addQuad's order from bottom-left, so the front is seen when looking along
    // +z.
    m->positions = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    m->normals.assign(4, Vec3{0, 0, -1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<uint32_t> idx;
    addQuad(idx, 0, 1, 2, 3);
    m->setIndices(std::move(idx));
    return m;
}

}  // namespace eng::meshes
