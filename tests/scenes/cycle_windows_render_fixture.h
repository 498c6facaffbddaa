// The level cycle drawn over "Main" offscreen at 540x960, and what its
// render tests ask of a part: its screen rectangle, and whether something is
// drawn there (more than one flat colour inside it).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/arena/block_manager.h"
#include "core/record/game_save.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/physics_picking.h"
#include "engine/render/renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/conversions.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_node.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"
#include "scenes/main_scene.h"
#include "services/ads/mediation_ad_manager.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_level_done.h"
#include "ui/rewards/ui_lose_wnd.h"
#include "ui/rewards/ui_money_wnd.h"
#include "ui/rewards/ui_tar_done_wnd.h"
#include "offscreen_main_fixture.h"

namespace cycletest {

using eng::Color;

// Weights the stored channel values directly, without linearising them first. The weights add up
// to 1, so black gives 0 and white gives 1.
inline float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Whole pixels with y counted from the bottom, so (x0, y0) is the lower left corner and (x1, y1)
// the upper right.
struct ScreenRect {
    int x0, y0, x1, y1;
};

// Converts two opposite corners and sorts them, so x0 <= x1 and y0 <= y1 hold even for a mirrored
// node. The object must not be null; one without a RectNode fails the test and yields an empty
// rectangle. The casts drop fractions, so an edge can be off by a pixel.
inline ScreenRect rectOf(const eng::GameObject* go) {
    const auto* node = go->getComponent<eng::ui::RectNode>();
    EXPECT_NE(node, nullptr) << go->name();
    if (!node) return {0, 0, 0, 0};
    const auto r = node->rect();
    const eng::Vec2 a = eng::ui::localToScreen(*node, {r.x, r.y});
    const eng::Vec2 b = eng::ui::localToScreen(*node, {r.x + r.width, r.y + r.height});
    return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
}

// Strict comparisons let neighbours touch: spans 0-10 and 10-20 share an edge and do not overlap.
inline bool overlap(ScreenRect a, ScreenRect b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
// Shared edges count as inside, so a rectangle is inside itself.
inline bool inside(ScreenRect a, ScreenRect b) { return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1; }

// The screen box of a flat mesh in the scene (its quad facing the camera).
inline ScreenRect projectedBox(const eng::GameObject* go) {
    const eng::Transform* t = go->transform();
    // The upper bound serves as the half size, which holds only for a mesh centred on its origin.
    const eng::Vec3 half = go->getComponent<eng::MeshRenderer>()->mesh->boundsMax();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are projected, since a turned quad may have any of them as its outermost on
    // screen.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(t->position() + t->right() * (sx * half.x) +
                                                                        t->up() * (sy * half.y));
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

// Luminance spread over a grid inside the rectangle.
inline float spread(const eng::Texture2D& f, ScreenRect r) {
    // With no pixel sampled these stay as they are and the result is -1, which fails a check for a
    // positive spread.
    float lo = 1, hi = 0;
    // About 24 columns by 12 rows: 240x60 pixels gives steps of 10 and 5. The minimum of 1 keeps
    // the loops advancing on tiny rectangles.
    const int stepX = std::max(1, (r.x1 - r.x0) / 24), stepY = std::max(1, (r.y1 - r.y0) / 12);
    // The outermost pixels are left out, so that a neighbour's colour at a rounded edge does not
    // count as contrast.
    for (int y = std::max(0, r.y0 + 1); y < std::min(f.height(), r.y1 - 1); y += stepY)
        for (int x = std::max(0, r.x0 + 1); x < std::min(f.width(), r.x1 - 1); x += stepX) {
            const float l = luminance(f.getPixel(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    return hi - lo;
}

class CycleWindowsRender : public scenetest::OffscreenMainTest {
protected:
    void build(int level) {
        // The save is filled before the scene is built, so that anything read during building
        // already sees these values.
        GameSave::Data().Level = level;
        GameSave::Data().completTutorial = true;
        GameSave::Data().Coin = 12340;
        GameSave::Data().USDCoin = 0.3f;
        VornNative::Ads::MediationAdManager::Instance().Init();
        cubemerge::BuildMainScene();
        stepSeconds(1.0);
    }
    template <class T>
    static T* window() {
        // Hidden windows are found too, and an existing one is returned in whatever state it is.
        // One fetched from the manager is switched off first, so the test decides when it shows.
        if (T* w = eng::findObjectOfType<T>(true)) return w;
        T* w = VornUtils::UIManager::Instance->GetWindow<T>();
        if (w) w->gameObject()->setActive(false);
        return w;
    }
    // Each part is drawn inside its rectangle, on screen.
    static void expectDrawn(const eng::Texture2D& f, const std::vector<const eng::GameObject*>& parts) {
        for (const eng::GameObject* go : parts) {
            // A null part ends this helper only: the parts after it go unchecked, while the
            // calling test carries on.
            ASSERT_NE(go, nullptr);
            SCOPED_TRACE(go->name());
            EXPECT_TRUE(go->activeInHierarchy());
            const ScreenRect r = rectOf(go);
            // One pixel of slack on each side absorbs the rounding in rectOf.
            EXPECT_GE(r.x0, -1);
            EXPECT_LE(r.x1, f.width() + 1);
            EXPECT_GE(r.y0, -1);
            EXPECT_LE(r.y1, f.height() + 1);
            EXPECT_GT(r.x1 - r.x0, 8);
            EXPECT_GT(spread(f, r), 0.08f) << "blank at " << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1;
        }
    }
    static eng::GameObject* named(const eng::Component* root, std::string_view name) {
        return root ? findBelow(root->transform(), name) : nullptr;
    }
    // Depth first, returning the first match and never the root itself. Names such as "Title" can
    // occur more than once in a window, so narrow the root first when a particular one is meant.
    static eng::GameObject* findBelow(eng::Transform* root, std::string_view name) {
        for (eng::Transform* t : root->children()) {
            if (t->gameObject()->name() == name) return t->gameObject();
            if (eng::GameObject* found = findBelow(t, name)) return found;
        }
        return nullptr;
    }
    // The panel: brighter than the darkened game around it.
    static void expectPanel(const eng::Texture2D& f, const eng::Component* window) {
        const eng::GameObject* panel = named(window, "Content");
        ASSERT_NE(panel, nullptr);
        const ScreenRect r = rectOf(panel);
        // Sampled 12 pixels above the middle of the panel's lower edge and compared with a point
        // near the frame's lower left corner, which the panel must not cover.
        const Color inside = f.getPixel((r.x0 + r.x1) / 2, r.y0 + 12);
        const Color outside = f.getPixel(6, 6);
        EXPECT_GT(luminance(inside) - luminance(outside), 0.3f) << "panel at " << r.x0 << "," << r.y0;
    }
};

}  // namespace cycletest
