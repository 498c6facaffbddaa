/*
 * Rotates points, intersects segments and projects points onto lines. The two intersection
 * routines work differently: IsLineLineIntersection solves for positions along both segments and
 * has no tolerance, whereas LineLineIntersectionPoint uses slopes and a small margin, so they can
 * disagree right at an endpoint. ProjectPointOnLineSegment chains the line projection with the
 * side test to hold its result to the ends.
 */
#include "framework/utils/math3d.h"

#include <algorithm>
#include <cmath>

namespace VornUtils::Math3d {
namespace {

// A crossing found from slopes is off by rounding; a point on a horizontal or
// vertical segment must still count as inside it.
bool isInsideLineLoose(eng::Vec3 start, eng::Vec3 end, float x, float y) {
    // The margin grows with the coordinates, as float rounding does: values around 1000 allow
    // about 0.01, and small ones at least 0.00001.
    float scale = std::max({1.0f, std::fabs(start.x), std::fabs(start.y), std::fabs(end.x), std::fabs(end.y)});
    float eps = 1e-5f * scale;
    return x >= std::min(start.x, end.x) - eps && x <= std::max(start.x, end.x) + eps &&
           y >= std::min(start.y, end.y) - eps && y <= std::max(start.y, end.y) + eps;
}

}  // namespace

eng::Vec3 RotateRound(eng::Vec3 position, eng::Vec3 centre, eng::Vec3 axis, float angle) {
    // The centre is moved to the origin for the turn and added back afterwards.
    return eng::Quat::angleAxis(angle, axis) * (position - centre) + centre;
}

bool IsLineLineIntersection(eng::Vec2 a1, eng::Vec2 a2, eng::Vec2 b1, eng::Vec2 b2) {
    eng::Vec2 r = a2 - a1, s = b2 - b1, q = b1 - a1;
    float denom = r.x * s.y - r.y * s.x;
    // A zero cross product means parallel or a segment of no length; overlapping segments on the
    // same line also give false.
    if (denom == 0) return false;
    // t and u are the fractions along a and b where the lines meet. For (0,0)-(2,2) and
    // (0,2)-(2,0), denom is -8 and both come out as 0.5, so the segments cross in the middle.
    float t = (q.x * s.y - q.y * s.x) / denom;
    float u = (q.x * r.y - q.y * r.x) / denom;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

eng::Vec3 LineLineIntersectionPoint(eng::Vec3 aStart, eng::Vec3 aEnd, eng::Vec3 bStart, eng::Vec3 bEnd) {
    // A vertical line has no finite slope, so it is handled apart: its x is known and y comes from
    // the other line.
    const bool aVertical = aStart.x == aEnd.x, bVertical = bStart.x == bEnd.x;
    if (aVertical && bVertical) return {};
    // Lines as y = k x + c.
    auto slope = [](eng::Vec3 p, eng::Vec3 q) { return (q.y - p.y) / (q.x - p.x); };
    float x, y;
    if (aVertical) {
        float kb = slope(bStart, bEnd);
        x = aStart.x;
        y = kb * (x - bStart.x) + bStart.y;
    } else if (bVertical) {
        float ka = slope(aStart, aEnd);
        x = bStart.x;
        y = ka * (x - aStart.x) + aStart.y;
    } else {
        float ka = slope(aStart, aEnd), kb = slope(bStart, bEnd);
        if (ka == kb) return {};  // parallel, including both horizontal
        float ca = aStart.y - ka * aStart.x, cb = bStart.y - kb * bStart.x;
        // Both lines share y here, so ka * x + ca = kb * x + cb. For y = x and y = -x + 2 this
        // gives x = 2 / 2 = 1, then y = 1.
        x = (cb - ca) / (ka - kb);
        y = ka * x + ca;
    }
    if (isInsideLineLoose(aStart, aEnd, x, y) && isInsideLineLoose(bStart, bEnd, x, y)) return {x, y, 0};
    // A real crossing at the origin returns the same zero vector as no crossing.
    return {};
}

bool IsInsideLine(eng::Vec3 start, eng::Vec3 end, float x, float y) {
    return x >= std::min(start.x, end.x) && x <= std::max(start.x, end.x) && y >= std::min(start.y, end.y) &&
           y <= std::max(start.y, end.y);
}

eng::Vec3 ProjectPointOnLine(eng::Vec3 linePoint, eng::Vec3 lineDir, eng::Vec3 point) {
    // The dot product is a distance only if lineDir has length 1; a direction of length 2 would
    // give four times the offset.
    return linePoint + lineDir * eng::Vec3::dot(point - linePoint, lineDir);
}

int PointOnWhichSideOfLineSegment(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 point) {
    eng::Vec3 lineVec = p2 - p1, pointVec = point - p1;
    // A point exactly at p1 has a dot product of 0 and so counts as behind it, while one exactly
    // at p2 counts as beside the segment.
    if (eng::Vec3::dot(pointVec, lineVec) > 0) return pointVec.magnitude() <= lineVec.magnitude() ? 0 : 2;
    return 1;
}

eng::Vec3 ProjectPointOnLineSegment(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 point) {
    eng::Vec3 projected = ProjectPointOnLine(p1, (p2 - p1).normalized(), point);
    // The projected point is tested, not the original, whose distance from the line would lengthen
    // pointVec and could wrongly give 2. If p1 equals p2 the result is p1.
    switch (PointOnWhichSideOfLineSegment(p1, p2, projected)) {
        case 0: return projected;
        case 1: return p1;
        default: return p2;
    }
}

}  // namespace VornUtils::Math3d
