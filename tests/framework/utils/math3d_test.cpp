/*
 * Checks segment intersection, projection onto a segment and rotation about a point, using inputs
 * whose answers can be worked out by hand. Positions are compared within a small tolerance,
 * because slopes and rotations leave rounding errors. The intersection function reports a miss as
 * the zero vector, and both tests that call it depend on that convention.
 */
#include "framework/utils/math3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace M = VornUtils::Math3d;
using eng::Vec2;
using eng::Vec3;

namespace {
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
}  // namespace

TEST(Math3d, LineLineIntersectionPoint) {
    struct Case {
        const char* name;
        Vec3 a1, a2, b1, b2, expected;
    };
    // A miss is expected as {0, 0, 0}, so no real crossing in the table lies at the origin, where
    // the two could not be told apart. In "horizontal b", line a rises 1.6 over 0.6; reaching y =
    // 1.1 from 0.3 takes 0.3 in x, giving 0.4. In the outside case the lines meet at (1.5, 1.5),
    // beyond the end of the first segment at (1, 1).
    const Case cases[] = {
        {"cross", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, {1, 1, 0}},
        {"vertical a", {1, -1, 0}, {1, 3, 0}, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}},
        {"vertical b", {0, 0, 0}, {4, 2, 0}, {2, -5, 0}, {2, 5, 0}, {2, 1, 0}},
        {"horizontal b", {0.1f, 0.3f, 0}, {0.7f, 1.9f, 0}, {0, 1.1f, 0}, {1, 1.1f, 0}, {0.4f, 1.1f, 0}},
        {"horizontal a, vertical b", {-3, 0.7f, 0}, {3, 0.7f, 0}, {0.3f, -1, 0}, {0.3f, 1, 0}, {0.3f, 0.7f, 0}},
        {"meet at an end", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 0, 0}, {1, 1, 0}},
        {"lines cross outside the segments", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 1, 0}, {0, 0, 0}},
        {"both vertical", {1, 0, 0}, {1, 2, 0}, {1, 1, 0}, {1, 3, 0}, {0, 0, 0}},
        {"both horizontal", {0, 1, 0}, {2, 1, 0}, {1, 1, 0}, {3, 1, 0}, {0, 0, 0}},
        {"parallel slopes", {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 p = M::LineLineIntersectionPoint(c.a1, c.a2, c.b1, c.b2);
        // Vertical and parallel lines are where a slope formula divides by zero, so NaN is
        // reported separately from a merely wrong position.
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << c.name;
        expectNear(p, c.expected, c.name);
    }
}

TEST(Math3d, HorizontalSegmentsAreFoundDespiteRounding) {
    // A slope-computed crossing is a rounding step off a horizontal segment's
    // exact y; sweep many so an exact range check would miss some.
    int found = 0, tried = 0;
    // y runs from 0.013 to 1.993, inside the sloped segment's 0 to 2.3, and the crossing's x stays
    // between 0.1 and 0.7, inside the horizontal segment. Every pass therefore has a real
    // crossing.
    for (int i = 1; i < 200; ++i) {
        float y = 0.01f * static_cast<float>(i) + 0.003f;
        Vec3 p = M::LineLineIntersectionPoint({0.1f, 0.0f, 0}, {0.7f, 2.3f, 0}, {0, y, 0}, {1, y, 0});
        ++tried;
        // The zero vector means no crossing; y is never 0 here, so a genuine hit cannot be
        // mistaken for a miss.
        if (p != Vec3{}) ++found;
    }
    EXPECT_EQ(found, tried);
}

TEST(Math3d, SegmentCrossingTest) {
    EXPECT_TRUE(M::IsLineLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(M::IsLineLineIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}));  // shared end
    EXPECT_FALSE(M::IsLineLineIntersection({0, 0}, {1, 1}, {3, 0}, {2, 1}));
    EXPECT_FALSE(M::IsLineLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));  // parallel
    // The segments overlap from (1, 1) to (2, 2), but without a single crossing point the answer
    // is false.
    EXPECT_FALSE(M::IsLineLineIntersection({0, 0}, {2, 2}, {1, 1}, {3, 3}));  // collinear
}

TEST(Math3d, ProjectPointOnLineSegmentClampsToTheEnds) {
    const Vec3 p1{0, 0, 0}, p2{10, 0, 0};
    expectNear(M::ProjectPointOnLineSegment(p1, p2, {4, 3, 7}), {4, 0, 0}, "middle");
    expectNear(M::ProjectPointOnLineSegment(p1, p2, {-2, 1, 0}), p1, "behind p1");
    expectNear(M::ProjectPointOnLineSegment(p1, p2, {12, -1, 0}), p2, "beyond p2");
    expectNear(M::ProjectPointOnLineSegment(p1, p2, {10, 5, 0}), p2, "at p2");
    // Both ends are the same point, so there is no direction to normalise and the result must
    // still be that point.
    expectNear(M::ProjectPointOnLineSegment(p1, p1, {3, 3, 3}), p1, "degenerate segment");
    // The result is 0 within the segment, 1 on the p1 side and 2 beyond p2. A point level with p1,
    // such as {0, 4, 0}, already counts as 1.
    EXPECT_EQ(M::PointOnWhichSideOfLineSegment(p1, p2, {5, 0, 0}), 0);
    EXPECT_EQ(M::PointOnWhichSideOfLineSegment(p1, p2, {11, 0, 0}), 2);
    EXPECT_EQ(M::PointOnWhichSideOfLineSegment(p1, p2, {0, 4, 0}), 1);
}

TEST(Math3d, RotateRoundTurnsAboutTheCentre) {
    // The offset from the centre is turned, then added back: (1, 0, 0) becomes (-1, 0, 0), and
    // adding the centre gives the origin.
    expectNear(M::RotateRound({2, 0, 0}, {1, 0, 0}, Vec3::up(), 180), {0, 0, 0}, "half turn");
    expectNear(M::RotateRound({2, 5, 0}, {1, 5, 0}, Vec3::up(), 360), {2, 5, 0}, "full turn");
    Vec3 q = M::RotateRound({2, 0, 0}, {1, 0, 0}, Vec3::up(), 90);
    EXPECT_NEAR(q.x, 1, 1e-4f);
    // Taking the absolute value leaves the direction of the turn open; the check is that the unit
    // offset has moved fully from x to z.
    EXPECT_NEAR(std::fabs(q.z), 1, 1e-4f);
}
