#include "scenes/window_surface_hooks.h"

#include "engine/scene/gameobject.h"
#include "engine/ui/conversions.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"
#include "framework/singletons/ui_surface_hooks.h"

namespace cubemerge {

void InstallWindowSurfaceHooks() {
    VornUtils::UISurfaceHooks& hooks = VornUtils::uiSurfaceHooks();
    // Offsets only, as authored anchors say how the window hangs in the surface.
    hooks.fillParent = [](eng::GameObject* obj) {
        auto* rect = obj ? obj->getComponent<eng::ui::RectNode>() : nullptr;
        if (!rect) return;
        rect->setOffsetMin({0.0f, 0.0f});
        rect->setOffsetMax({0.0f, 0.0f});
    };
    // Surfaces are overlays: no camera draws them, their world space is the screen's.
    hooks.screenToWorldInRect = [](eng::GameObject* rectObj, eng::GameObject*, eng::Vec2 screen) -> std::optional<eng::Vec3> {
        auto* rect = rectObj ? rectObj->getComponent<eng::ui::RectNode>() : nullptr;
        if (!rect) return std::nullopt;
        eng::Vec3 world;
        if (!eng::ui::screenToWorldInRect(*rect, screen, nullptr, world)) return std::nullopt;
        return world;
    };
}

}  // namespace cubemerge
