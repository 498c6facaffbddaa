// Conversions between screen points (pixels, origin bottom-left), world
// points and points of an element's rectangle. Overlay surfaces live in the
// screen plane: their world space is screen space, and a camera argument of
// null means that. A camera-drawn rectangle (a world-space panel) converts
// through that camera's rays instead.
#pragma once

#include "engine/base/math.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class RectNode;

// The point of the rectangle's plane under a screen point, in world space.
bool screenToWorldInRect(const RectNode& rect, Vec2 screen, const Camera* camera, Vec3& world);
// The same point in the rectangle's local space (the pivot at the origin).
bool screenToLocalInRect(const RectNode& rect, Vec2 screen, const Camera* camera, Vec2& local);
// Whether the screen point falls inside the rectangle.
bool rectContainsScreenPoint(const RectNode& rect, Vec2 screen, const Camera* camera = nullptr);
// Where a world point of an element shows on the screen.
Vec2 worldToScreen(Vec3 world, const Camera* camera = nullptr);
Vec2 localToScreen(const RectNode& rect, Vec2 local, const Camera* camera = nullptr);
// A point of the 3D scene (seen by sceneCamera) as a point of the rectangle,
// for labels that float over scene objects and things that fly to them.
// False when the point is behind the camera.
bool sceneToLocalInRect(const RectNode& rect, Vec3 scenePoint, const Camera& sceneCamera, Vec2& local);
// The same, as a world point on the rectangle's plane.
bool sceneToWorldInRect(const RectNode& rect, Vec3 scenePoint, const Camera& sceneCamera, Vec3& world);

}  // namespace eng::ui
