// Every level's opening cubes in the real "Main": laid apart, and three seconds
// later all inside the ring and clear of the interface drawn over the arena
// (the HUD's top strip and its side buttons), seen through the game's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/launcher/main_scene_fixture.h"
#include "core/cubes_in_play.h"
#include "core/level/level_range.h"
#include "engine/base/random.h"
#include "engine/ui/conversions.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_node.h"
#include "ui/rewards/ui_game_wnd.h"
#include "ui/rewards/ui_money_wnd.h"

namespace {

using eng::Vec2;
using eng::Vec3;

struct ScreenBox {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

std::string describe(const ScreenBox& b) {
    return "(" + std::to_string(static_cast<int>(b.min.x)) + "," + std::to_string(static_cast<int>(b.min.y)) + ")-(" +
           std::to_string(static_cast<int>(b.max.x)) + "," + std::to_string(static_cast<int>(b.max.y)) + ")";
}

ScreenBox onScreen(const eng::ui::RectNode& rect) {
    ScreenBox box;
    for (const Vec3& c : rect.worldCorners()) box.add(eng::ui::worldToScreen(c));
    return box;
}

struct HudArea {
    std::string name;
    ScreenBox box;
};

class OpeningLayout : public launchertest::MainSceneTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        eng::random::seed(static_cast<uint64_t>(GetParam()));  // each level turns its layout its own way
    }

    static std::vector<BlockCtrl*> cubesInPlay() { return coretest::CubesInPlay(); }
    static float fromCentre(const BlockCtrl* c) {
        const Vec3 p = c->transform()->position() - arena()->CenterPoint;
        return std::hypot(p.x, p.z);
    }
    // The cube's box (1 unit, pivot at its bottom centre) as the camera shows it.
    static ScreenBox onScreen(const BlockCtrl* c) {
        ScreenBox box;
        for (float x : {-0.5f, 0.5f})
            for (float y : {0.0f, 1.0f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 s = eng::Camera::main()->worldToScreenPoint(c->transform()->transformPoint({x, y, z}));
                    box.add({s.x, s.y});
                }
        return box;
    }
    // What the interface draws over the arena: every button of the HUD and the
    // currency bar, and the top strip (the bar and the target strip) down to the
    // target strip's lower edge.
    static std::vector<HudArea> hudAreas() {
        std::vector<HudArea> areas;
        auto* hud = eng::findObjectOfType<UIGameWnd>();
        auto* bar = eng::findObjectOfType<UIMoneyWnd>();
        for (eng::Component* window : {static_cast<eng::Component*>(hud), static_cast<eng::Component*>(bar)}) {
            if (!window) continue;
            for (auto* b : window->gameObject()->getComponentsInChildren<eng::ui::PushButton>())
                if (const auto* rect = b->gameObject()->getComponent<eng::ui::RectNode>())
                    areas.push_back({b->gameObject()->name(), ::onScreen(*rect)});
        }
        eng::Transform* strip = hud ? hud->transform()->find("TargetHolder") : nullptr;
        if (const auto* rect = strip ? strip->gameObject()->getComponent<eng::ui::RectNode>() : nullptr) {
            ScreenBox top = ::onScreen(*rect);
            top.add({0.0f, static_cast<float>(eng::Screen::height())});
            top.add({static_cast<float>(eng::Screen::width()), top.min.y});
            areas.push_back({"the top strip", top});
        }
        return areas;
    }
};

TEST_P(OpeningLayout, IsLaidApartAndSettlesInsideTheRingClearOfTheInterface) {
    const int level = GetParam();
    build(level);
    const std::vector<HudArea> hud = hudAreas();
    ASSERT_GE(hud.size(), 9u) << "the HUD's side and prop buttons and its top strip";
    ASSERT_EQ(hud.back().name, "the top strip");

    std::vector<BlockCtrl*> cubes = cubesInPlay();
    ASSERT_GE(cubes.size(), 3u) << "level " << level << " lays out its opening cubes";
    // Laid without overlapping: the cubes' flat boxes keep apart.
    for (size_t i = 0; i < cubes.size(); ++i)
        for (size_t j = i + 1; j < cubes.size(); ++j) {
            const Vec3 d = cubes[i]->transform()->position() - cubes[j]->transform()->position();
            EXPECT_TRUE(std::fabs(d.x) >= 1.0f || std::fabs(d.z) >= 1.0f)
                << "cubes " << cubes[i]->gameObject()->name() << " and " << cubes[j]->gameObject()->name() << " laid "
                << std::hypot(d.x, d.z) << " apart";
        }

    // Nothing is thrown: every frame of the first three seconds, each cube stays whole inside the ring.
    const float limit = BlockManager::kZoneRadius - std::sqrt(0.5f);
    float farthest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        for (const BlockCtrl* c : cubesInPlay()) farthest = std::max(farthest, fromCentre(c));
    }
    EXPECT_LT(farthest, limit) << "a cube of level " << level << " went " << farthest << " from the centre";

    cubes = cubesInPlay();
    ASSERT_GE(cubes.size(), 2u);
    for (const BlockCtrl* c : cubes) {
        const ScreenBox box = onScreen(c);
        for (const HudArea& a : hud)
            EXPECT_FALSE(box.overlaps(a.box)) << "level " << level << ": cube " << c->gameObject()->name() << " at "
                                              << describe(box) << " lies under " << a.name << " " << describe(a.box);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OpeningLayout, ::testing::Range(LevelRange::kFirstLevel, LevelRange::kLastLevel + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
