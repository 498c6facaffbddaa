/*
 * Maps points between the screen, the world and a rectangle's local space. The core is
 * screenToWorldInRect, which meets a ray with the rectangle's plane: the camera's ray, or one
 * straight along z when the camera is null. The local, containment and scene conversions build on
 * it. Pending layout is applied before a rectangle's transform is read. Functions that return
 * false leave their output as it was.
 */
#include "engine/ui/conversions.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {

bool intersectPlane(const RectNode& rect, Vec3 from, Vec3 dir, Vec3& out) {
    const Transform* t = rect.transform();
    if (!t) return false;
    Vec3 normal = t->localToWorldMatrix().multiplyVector({0, 0, 1});
    Vec3 origin = t->position();
    float denom = Vec3::dot(normal, dir);
    // A ray along the plane has no single meeting point. The normal need not have unit length, as
    // its length cancels out in s below.
    if (std::abs(denom) < 1e-8f) return false;
    float s = Vec3::dot(origin - from, normal) / denom;
    out = from + dir * s;
    return true;
}

}  // namespace

bool screenToWorldInRect(const RectNode& rect, Vec2 screen, const Camera* camera, Vec3& world) {
    layoutIfNeeded();
    if (!rect.gameObject()) return false;
    if (camera) {
        Ray r = camera->screenPointToRay(screen);
        Vec3 hit;
        if (!intersectPlane(rect, r.origin, r.direction, hit)) return false;
        // The plane is met behind the ray's start, so the point is not in front of the camera.
        if (Vec3::dot(hit - r.origin, r.direction) < 0) return false;
        world = hit;
        return true;
    }
    Vec3 z = rect.transform()->position();
    // For a rectangle facing the screen x and y pass through unchanged: (200, 300) on a plane at z
    // 0 gives (200, 300, 0). A tilted one gets the z of its plane at that point.
    return intersectPlane(rect, {screen.x, screen.y, z.z - 1000.0f}, {0, 0, 1}, world);
}

bool screenToLocalInRect(const RectNode& rect, Vec2 screen, const Camera* camera, Vec2& local) {
    Vec3 world;
    if (!screenToWorldInRect(rect, screen, camera, world)) return false;
    Vec3 l = rect.transform()->inverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool rectContainsScreenPoint(const RectNode& rect, Vec2 screen, const Camera* camera) {
    Vec2 local;
    return screenToLocalInRect(rect, screen, camera, local) && rect.rect().contains(local);
}

Vec2 worldToScreen(Vec3 world, const Camera* camera) {
    if (!camera) return {world.x, world.y};
    Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

Vec2 localToScreen(const RectNode& rect, Vec2 local, const Camera* camera) {
    layoutIfNeeded();
    if (!rect.gameObject()) return local;
    return worldToScreen(rect.transform()->transformPoint({local.x, local.y, 0}), camera);
}

bool sceneToWorldInRect(const RectNode& rect, Vec3 scenePoint, const Camera& sceneCamera, Vec3& world) {
    Vec3 s = sceneCamera.worldToScreenPoint(scenePoint);
    if (s.z < 0) return false;
    // The scene camera is used only to reach pixels. The null camera then treats the rectangle as
    // lying in the screen plane, so this suits overlay surfaces.
    return screenToWorldInRect(rect, {s.x, s.y}, nullptr, world);
}

bool sceneToLocalInRect(const RectNode& rect, Vec3 scenePoint, const Camera& sceneCamera, Vec2& local) {
    Vec3 s = sceneCamera.worldToScreenPoint(scenePoint);
    if (s.z < 0) return false;
    return screenToLocalInRect(rect, {s.x, s.y}, nullptr, local);
}

}  // namespace eng::ui
