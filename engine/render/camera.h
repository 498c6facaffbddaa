// A camera component: perspective or orthographic projection of what its
// culling mask selects, into the screen or a render texture. Screen points are
// pixels of its target with the origin bottom-left; their z is the distance in
// front of the camera in world units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/ray.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Part of the target the camera draws into, as fractions of its size.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

struct PixelRect {
    int x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n selects layer n
    float depth = 0;                     // cameras draw from low to high depth
    ViewportRect rect;
    RenderTexturePtr targetTexture;      // null: the screen

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in creation order.
    static std::vector<Camera*> allCameras();

    PixelRect pixelRect() const;
    int pixelWidth() const { return pixelRect().width; }
    int pixelHeight() const { return pixelRect().height; }
    float aspect() const;
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    Mat4 projectionMatrix() const;

    // (0,0) bottom-left to (1,1) top-right of the viewport; z = distance.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(Vec2 screen) const;
    Ray screenPointToRay(Vec3 screen) const { return screenPointToRay(Vec2{screen.x, screen.y}); }
    Ray viewportPointToRay(Vec2 viewport) const;

private:
    // View-space point of a viewport point at distance z.
    Vec3 viewportToView(Vec3 v) const;
};

}  // namespace eng
