// Seams between the window manager and the interface toolkit. The manager works
// on plain scene objects; the toolkit, which knows rectangles, canvases and
// their cameras, fills these in when it is set up. Unset hooks fall back to a
// screen-space surface without rectangles.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/math.h"

namespace eng {
class GameObject;
}

namespace VornUtils {

struct UISurfaceHooks {
    // Stretches obj's rectangle over its parent (minimum and maximum offsets 0,0).
    // Objects without a rectangle are left alone. Unset: nothing to do.
    std::function<void(eng::GameObject* obj)> fillParent;
    // The world point where the ray through screenPoint, seen by the surface's own
    // camera, meets rect's plane; none when it misses. Unset: the screen point itself,
    // as on a screen-space surface.
    std::function<std::optional<eng::Vec3>(eng::GameObject* rect, eng::GameObject* surface, eng::Vec2 screenPoint)>
        screenToWorldInRect;
};

// The process's hooks. Not cleared by resets: the toolkit sets them up once.
UISurfaceHooks& uiSurfaceHooks();

}  // namespace VornUtils
