// A showcase of the small widgets on one screen: a carousel of five items,
// each a coloured card with an icon and a localised caption drawn with the
// shader outline, over a plain camera, and the frame-rate counter. Sizes,
// colours, icons and caption keys come from "config/scene_widgets_misc";
// a missing or malformed value keeps the default below and is logged.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Surface;
}
class RotationDiagram2D;
class FPSWatcher;

namespace cubemerge {

inline constexpr const char* kWidgetsMiscAsset = "config/scene_widgets_misc";

struct WidgetsMiscLayout {
    struct Item {
        std::string captionKey;
        eng::Color color = eng::Color::white();
        std::string icon;
    };
    eng::Color background{0.18f, 0.23f, 0.35f, 1};
    // Reference units of the 1080 x 1920 surface; y above the screen's centre.
    float carouselY = 80;
    eng::Vec2 itemSize{340, 440};
    float offset = 40;
    float scaleMin = 0.5f, scaleMax = 1;
    float iconSize = 200, iconY = 50;
    int captionFontSize = 60;
    float captionHeight = 90, captionBottom = 24;
    eng::Color captionColor = eng::Color::white();
    eng::Color outlineColor{1, 0.18f, 0.53f, 1};
    eng::Vec2 outlineDistance{6, 6};
    std::vector<Item> items;

    static WidgetsMiscLayout Load();
};

struct WidgetsMiscScene {
    eng::ui::Surface* surface = nullptr;
    RotationDiagram2D* carousel = nullptr;
    std::vector<eng::GameObject*> items;  // in the order of the layout; item 0 starts in front
    FPSWatcher* watcher = nullptr;
};

// Builds the camera, the surface with the carousel and the counter in the current scene.
WidgetsMiscScene BuildWidgetsMiscScene(const WidgetsMiscLayout& layout = WidgetsMiscLayout::Load());

}  // namespace cubemerge
