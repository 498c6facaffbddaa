// Line and segment geometry. The intersection routines work in the xy plane.
#pragma once

#include "engine/base/math.h"

namespace VornUtils::Math3d {

// position rotated by angle degrees about the axis through centre.
eng::Vec3 RotateRound(eng::Vec3 position, eng::Vec3 centre, eng::Vec3 axis, float angle);

// Whether segments a1-a2 and b1-b2 cross (endpoints included); parallel segments never do.
bool IsLineLineIntersection(eng::Vec2 a1, eng::Vec2 a2, eng::Vec2 b1, eng::Vec2 b2);

// The crossing point (x, y, 0) of two segments, or the zero vector when they do
// not cross or are parallel (both vertical, both horizontal, equal slopes).
eng::Vec3 LineLineIntersectionPoint(eng::Vec3 aStart, eng::Vec3 aEnd, eng::Vec3 bStart, eng::Vec3 bEnd);

// Whether (x, y) lies within the segment's x range and y range.
bool IsInsideLine(eng::Vec3 start, eng::Vec3 end, float x, float y);

// Projection of point onto the line through linePoint along the unit direction lineDir.
eng::Vec3 ProjectPointOnLine(eng::Vec3 linePoint, eng::Vec3 lineDir, eng::Vec3 point);

// 0: beside the segment (past p1 toward p2, no farther than p2); 2: beyond p2;
// 1: behind p1.
int PointOnWhichSideOfLineSegment(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 point);

// The projection onto the segment's line, held to the segment's ends.
eng::Vec3 ProjectPointOnLineSegment(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 point);

}  // namespace VornUtils::Math3d
