/*
 * Builds the main scene and checks how its parts lie on screen and against each other: the block
 * zone within the viewport, the objects a press picks, the aim from hold point to target, and the
 * opening layouts of the three bands. Each test calls build() before it reads the camera, surface,
 * launcher or arena. Screen checks work in fractions of the viewport or screen size, the others in
 * world units.
 */
#include <cmath>

#include "engine/input/pointer_events.h"
#include "engine/render/physics_picking.h"
#include "core/launcher/main_scene_fixture.h"

namespace {

using launchertest::MainSceneTest;

class MainScene : public MainSceneTest {
protected:
    static eng::Vec2 viewport(eng::Vec3 world) {
        const eng::Vec3 s = eng::Camera::main()->worldToViewportPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(MainScene, TheWholeZoneFitsBetweenTheLaunchSurfaceAndTheHudBand) {
    build();
    const float radius = BlockManager::kZoneRadius;
    for (int i = 0; i < 36; ++i) {
        // Walks the zone's rim in 36 steps of 10 degrees on the plane y = 0; i = 9 gives 90
        // degrees and the point (radius, 0, 0).
        const float a = static_cast<float>(i) * 10.0f * eng::kDeg2Rad;
        const eng::Vec2 v = viewport({radius * std::sin(a), 0.0f, radius * std::cos(a)});
        EXPECT_GT(v.x, 0.05f);
        EXPECT_LT(v.x, 0.95f);
        EXPECT_GT(v.y, 0.3f) << "above the launch surface";
        EXPECT_LT(v.y, 0.75f) << "room for the HUD above";
    }
}

TEST_F(MainScene, TheLaunchSurfaceTakesPressesBelowTheArenaOnly) {
    build();
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    eng::GameObject* low = eng::render::pickWithMainCamera({w * 0.5f, h * 0.1f});
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low, surface()->gameObject());
    EXPECT_NE(eng::render::pickWithMainCamera({w * 0.1f, h * 0.25f}), nullptr) << "the whole width";
    // A pick here may hit another object or nothing; only the launch surface is ruled out.
    EXPECT_NE(eng::render::pickWithMainCamera({w * 0.5f, h * 0.5f}), surface()->gameObject());
}

TEST_F(MainScene, TheTargetLiesAheadOfTheHoldPointAlongTheAim) {
    build();
    const eng::Vec3 hold = launcher()->BlockSetPoint->transform()->position();
    const eng::Vec3 target = launcher()->BlockTarget->transform()->position();
    const eng::Vec3 forward = arena()->transform()->forward();
    // With unit vectors the dot product is the cosine of the angle between them, so 0.999 allows
    // about 2.6 degrees.
    EXPECT_GT(eng::Vec3::dot((target - hold).normalized(), forward), 0.999f);
    EXPECT_EQ(surface()->obj.get(), arena()->transform()->parent()->gameObject())
        << "the surface turns the launcher's pivot, and the arena manager with it";
    EXPECT_LT(eng::Vec3::distance(target, arena()->CenterPoint), 1.0f) << "aimed straight, cubes head for the centre";
}

TEST_F(MainScene, EachBandHasItsOpeningLayoutOfDistinctTiersBelowItsTarget) {
    build();
    struct Band {
        const std::vector<eng::Ref<eng::GameObject>>* points;
        int lowestLevel;
    };
    const Band bands[] = {{&arena()->CreatModel, 4}, {&arena()->CreatModel0, 7}, {&arena()->CreatModel1, 10}};
    for (const Band& b : bands) {
        ASSERT_FALSE(b.points->empty());
        std::vector<int> seen;
        for (const auto& p : *b.points) {
            const int tier = std::stoi(p->name());
            // The bound comes to 4, 7 and 10 for the three bands, so the first may hold only tiers
            // 0 to 3.
            EXPECT_LT(tier, std::min(b.lowestLevel, 10)) << "a layout never holds the target itself";
            EXPECT_EQ(std::count(seen.begin(), seen.end(), tier), 0) << "equal tiers would merge on their own";
            seen.push_back(tier);
            EXPECT_LT(std::hypot(p->transform()->position().x, p->transform()->position().z), 4.0f);
        }
    }
}

}  // namespace
