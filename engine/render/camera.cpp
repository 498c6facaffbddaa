/*
 * Turns a camera's settings and its Transform into matrices, pixel rectangles and conversions
 * between world, viewport and screen points. Each camera enters itself in a list shared with the
 * render system, which main() and allCameras() filter. Screen functions go through pixelRect() to
 * viewport fractions, then viewportToView() gives a view-space point that the world matrix places
 * in the scene. Nothing is cached, so a result reflects the fields, target and Transform at the
 * time of the call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"

namespace eng {

namespace {
std::vector<Camera*>& registry() { return render::detail::cameras(); }
}  // namespace

// Registered for its whole life; the inactive ones are skipped where used.
Camera::Camera() {
    registry().push_back(this);
    render::detail::install();
}

Camera::~Camera() {
    auto& r = registry();
    // The remaining cameras keep their order, which main() and allCameras() rely on.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->isActiveAndEnabled() && c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

PixelRect Camera::pixelRect() const {
    int tw = targetTexture ? targetTexture->width() : Screen::width();
    int th = targetTexture ? targetTexture->height() : Screen::height();
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    PixelRect p;
    // Both edges are rounded and the size is their difference, so neighbouring rectangles meet
    // exactly: on a 1001-pixel target the left half covers 0 to 501 and the right half starts at
    // 501 with width 500. The minimum of one pixel keeps aspect() from dividing by zero.
    p.x = static_cast<int>(std::lround(x0 * static_cast<float>(tw)));
    p.y = static_cast<int>(std::lround(y0 * static_cast<float>(th)));
    p.width = std::max(1, static_cast<int>(std::lround(x1 * static_cast<float>(tw))) - p.x);
    p.height = std::max(1, static_cast<int>(std::lround(y1 * static_cast<float>(th))) - p.y);
    return p;
}

float Camera::aspect() const {
    PixelRect p = pixelRect();
    return static_cast<float>(p.width) / static_cast<float>(p.height);
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Scale is left out so that view-space distances stay in world units.
    return Mat4::trs(t->position(), t->rotation(), Vec3::one());
}

Mat4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Mat4 Camera::projectionMatrix() const {
    // Equal planes, or a perspective near plane of zero, would give a degenerate matrix.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Mat4::ortho(-w, w, -h, h, n, f);
    }
    return Mat4::perspective(fieldOfView, aspect(), n, f);
}

Vec3 Camera::viewportToView(Vec3 v) const {
    float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    // Half the view height at distance z: at 60 degrees and z 10 it is 10 * tan(30 degrees), about
    // 5.77; an orthographic view ignores z.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {ndcX * halfH * aspect(), ndcY * halfH, v.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 view = worldToCameraMatrix().multiplyPoint3x4(world);
    float z = view.z;
    float halfH = orthographicSize;
    if (!orthographic) {
        // A point in the camera's plane has no projection; keep the sign and stay finite.
        float zz = std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
        halfH = zz * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    }
    float ndcX = view.x / (halfH * aspect()), ndcY = view.y / halfH;
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    return cameraToWorldMatrix().multiplyPoint3x4(viewportToView(viewport));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    PixelRect p = pixelRect();
    return {static_cast<float>(p.x) + v.x * static_cast<float>(p.width),
            static_cast<float>(p.y) + v.y * static_cast<float>(p.height), v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    PixelRect p = pixelRect();
    Vec3 v{(screen.x - static_cast<float>(p.x)) / static_cast<float>(p.width),
           (screen.y - static_cast<float>(p.y)) / static_cast<float>(p.height), screen.z};
    return viewportToWorldPoint(v);
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    Vec3 origin = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 dir = orthographic ? transform()->forward() : (origin - transform()->position()).normalized();
    // With a near plane of 0 the origin is the camera's own position and the difference has no
    // direction. A unit vector has square length 1, so a value below 0.5 marks that case.
    if (dir.sqrMagnitude() < 0.5f) dir = transform()->forward();
    return {origin, dir};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    PixelRect p = pixelRect();
    return viewportPointToRay({(screen.x - static_cast<float>(p.x)) / static_cast<float>(p.width),
                               (screen.y - static_cast<float>(p.y)) / static_cast<float>(p.height)});
}

}  // namespace eng
