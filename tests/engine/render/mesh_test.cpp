// Generated meshes: consistent clockwise winding matching the normals (a wrong
// winding makes faces vanish under back-face culling), overlays over the
// body's own triangles, and the whole picture on every cube face.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "engine/render/mesh_shapes.h"

using namespace eng;

namespace {

// A mesh generator with the bounds it should fill. It holds a function rather than a mesh so that
// the mesh is built inside the running test.
struct Shape {
    const char* name;
    std::function<MeshPtr()> make;
    Vec3 min, max;
};

// Sizes are full extents centred on the origin, so cube(2) spans -1 to 1 and plane(4, 6, 3) spans
// ±2 in x and ±3 in z. Disc and ring take radii. Their 24 segments divide by four, so vertices can
// fall on both axes and reach the exact bounds.
const Shape kShapes[] = {
    {"cube", [] { return meshes::cube(2); }, {-1, -1, -1}, {1, 1, 1}},
    {"rounded cube", [] { return meshes::roundedCube(2, 0.3f, 3); }, {-1, -1, -1}, {1, 1, 1}},
    {"plane", [] { return meshes::plane(4, 6, 3); }, {-2, 0, -3}, {2, 0, 3}},
    {"disc", [] { return meshes::disc(1, 24); }, {-1, 0, -1}, {1, 0, 1}},
    {"ring", [] { return meshes::ring(0.5f, 1, 24); }, {-1, 0, -1}, {1, 0, 1}},
    {"quad", [] { return meshes::quad(2, 1); }, {-1, -0.5f, 0}, {1, 0.5f, 0}},
};

}  // namespace

TEST(MeshShapesTest, TrianglesWindClockwiseAroundTheirNormals) {
    for (const Shape& s : kShapes) {
        MeshPtr m = s.make();
        ASSERT_EQ(m->normals.size(), m->positions.size()) << s.name;
        ASSERT_EQ(m->uvs.size(), m->positions.size()) << s.name;
        const auto& idx = m->indices(0);
        ASSERT_FALSE(idx.empty()) << s.name;
        ASSERT_EQ(idx.size() % 3, 0u) << s.name;
        int wrong = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            ASSERT_LT(idx[i + 2], m->positions.size()) << s.name;
            Vec3 a = m->positions[idx[i]], b = m->positions[idx[i + 1]], c = m->positions[idx[i + 2]];
            Vec3 face = Vec3::cross(b - a, c - a);
            // The three corner normals are summed because they differ on rounded parts; the sum
            // points roughly the way the whole triangle faces.
            Vec3 n = m->normals[idx[i]] + m->normals[idx[i + 1]] + m->normals[idx[i + 2]];
            // The cross product is twice the triangle's area long, so triangles below about 5e-7
            // in area are skipped: they have no dependable direction.
            if (face.sqrMagnitude() > 1e-12f && Vec3::dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << s.name;
        Vec3 lo = m->boundsMin(), hi = m->boundsMax();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], s.min[k], 1e-4f) << s.name << " axis " << k;
            EXPECT_NEAR(hi[k], s.max[k], 1e-4f) << s.name << " axis " << k;
        }
    }
}

// The overlay reuses the body's own triangles (an equal depth test needs the
// same vertices), leaves out the bevel's corner patches and the outer band of
// a bevel of two or more segments, and still spans the face's middle both ways.
TEST(MeshShapesTest, CubesCarryANumberOverlaySubmeshOverTheBody) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        float uvMin;    // the overlay's smallest uv on each axis (the largest is 1 - it)
        float corner;   // the bevel's width in uv: no overlay where both u and v are within it
    };
    const Case cases[] = {{"plain", meshes::cube(1), 0.0f, 0.0f},
                          {"the game's cube", meshes::roundedCube(1, 0.12f, 1), 0.0f, 0.12f},
                          {"two segments", meshes::roundedCube(1, 0.12f, 2), 0.06f, 0.12f},
                          {"four segments", meshes::roundedCube(1, 0.2f, 4), 0.05f, 0.2f}};
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ASSERT_EQ(m.subMeshCount(), 2) << c.name;
        const auto& body = m.indices(0);
        const auto& overlay = m.indices(1);
        ASSERT_FALSE(overlay.empty()) << c.name;
        std::set<std::array<uint32_t, 3>> bodyTriangles;
        for (size_t i = 0; i + 2 < body.size(); i += 3) bodyTriangles.insert({body[i], body[i + 1], body[i + 2]});
        float lo = 1, hi = 0;
        for (size_t i = 0; i + 2 < overlay.size(); i += 3) {
            EXPECT_TRUE(bodyTriangles.count({overlay[i], overlay[i + 1], overlay[i + 2]})) << c.name << " triangle " << i / 3;
            Vec2 centre{};
            for (size_t k = i; k < i + 3; ++k) {
                const Vec2 uv = m.uvs[overlay[k]];
                lo = std::min({lo, uv.x, uv.y});
                hi = std::max({hi, uv.x, uv.y});
                centre = centre + uv * (1.0f / 3.0f);
            }
            const auto nearEdge = [&](float t) { return t < c.corner || t > 1.0f - c.corner; };
            EXPECT_FALSE(nearEdge(centre.x) && nearEdge(centre.y)) << c.name << " triangle " << i / 3 << " in a corner";
        }
        EXPECT_NEAR(lo, c.uvMin, 1e-5f) << c.name;
        EXPECT_NEAR(hi, 1.0f - c.uvMin, 1e-5f) << c.name;
        if (c.corner == 0.0f) {
            EXPECT_EQ(overlay, body) << c.name;
        } else {
            EXPECT_LT(overlay.size(), body.size()) << c.name;
        }
    }
}

TEST(MeshShapesTest, EveryCubeFaceMapsTheWholePictureUpright) {
    MeshPtr m = meshes::cube(2);
    // Per face (4 vertices each for a plain cube): uv spans the unit square,
    // and uv.v grows toward the face's up direction.
    ASSERT_EQ(m->positions.size(), 24u);
    for (size_t f = 0; f < 6; ++f) {
        // Starting from the opposite corners lets the loop widen the range. A uv outside the unit
        // square would push lo below 0 or hi above 1 and fail as well.
        Vec2 lo{1, 1}, hi{0, 0};
        for (size_t k = 0; k < 4; ++k) {
            Vec2 uv = m->uvs[f * 4 + k];
            lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
            hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
        }
        EXPECT_EQ(lo, Vec2(0, 0)) << "face " << f;
        EXPECT_EQ(hi, Vec2(1, 1)) << "face " << f;
    }
    // Side faces: the picture's top is the cube's top.
    for (size_t f = 0; f < 4; ++f)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(m->uvs[f * 4 + k].y, m->positions[f * 4 + k].y > 0 ? 1.0f : 0.0f) << "face " << f;
}

TEST(MeshShapesTest, RoundedCubeNormalsBendAtTheEdges) {
    MeshPtr m = meshes::roundedCube(2, 0.4f, 4);
    bool diagonal = false;
    for (size_t i = 0; i < m->positions.size(); ++i) {
        EXPECT_NEAR(m->normals[i].magnitude(), 1, 1e-4f);
        Vec3 n = m->normals[i];
        // On a flat face one component is near 1 and the others near 0. Two above 0.3 occur only
        // where a bevel turns from one face to the next.
        if (std::fabs(n.x) > 0.3f && std::fabs(n.y) > 0.3f) diagonal = true;
    }
    EXPECT_TRUE(diagonal) << "edges are bevelled, not sharp";
}
