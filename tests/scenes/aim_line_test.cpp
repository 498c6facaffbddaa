// The aim line of the real "Main": from the hold point, as far as the first
// cube ahead, and the line's full reach when nothing lies ahead. Checked on the
// line's points headless, and on the rendered frame where a GL context exists.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "core/arena/put_block.h"
#include "core/core_fixture.h"
#include "core/record/game_save.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/physics_picking.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "scenes/main_scene.h"

namespace {

using eng::Vec3;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AimLine : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        eng::Screen::setSize(360, 640);
        eng::random::seed(1);
        eng::render::installPhysicsPicking();
        eng::input::install();
    }

    static BlockManager* arena() { return BlockManager::Instance; }
    static Vec3 hold() { return arena()->_publock->BlockSetPoint->transform()->position(); }
    static Vec3 aim() { return arena()->transform()->forward(); }

    // "Main" with the first cube held, and either nothing or one cube `ahead` units along the aim.
    void build(std::optional<float> ahead) {
        GameSave::Data().Level = 4;
        GameSave::Data().completTutorial = true;
        cubemerge::BuildMainScene();
        for (int i = 0; i < 300 && !arena()->haveBlockInHolder; ++i) step();
        ASSERT_TRUE(arena()->haveBlockInHolder) << "the launcher never held a cube";
        std::vector<BlockCtrl*> inPlay;
        for (eng::Transform* t : arena()->BlockContent->transform()->children())
            if (auto* c = t->gameObject()->getComponent<BlockCtrl>()) inPlay.push_back(c);
        ASSERT_FALSE(inPlay.empty());
        for (size_t i = ahead ? 1 : 0; i < inPlay.size(); ++i) inPlay[i]->PutInPool();
        if (ahead) {
            inPlay.front()->Standing();
            inPlay.front()->transform()->setPosition(hold() + aim() * *ahead);
        }
        step(3);  // the line is drawn on the next physics steps
        ASSERT_TRUE(arena()->Line->visible);
    }
    static float lineLength() { return flatDistance(arena()->linpos.at(0), arena()->linpos.at(1)); }
};

struct AheadCase {
    const char* name;
    std::optional<float> cubeAhead;
    float lengthAtLeast, lengthAtMost;
};

class AimLineEnd : public AimLine, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(AimLineEnd, EndsOnTheCubeAheadOrAtItsFullReach) {
    const AheadCase& c = GetParam();
    build(c.cubeAhead);
    if (HasFatalFailure()) return;
    const Vec3 from = arena()->linpos.at(0), to = arena()->linpos.at(1);
    EXPECT_LT(flatDistance(from, hold()), 1e-3f) << "starts at the hold point";
    EXPECT_GE(lineLength(), c.lengthAtLeast);
    EXPECT_LE(lineLength(), c.lengthAtMost);
    const Vec3 dir = Vec3{to.x - from.x, 0.0f, to.z - from.z}.normalized();
    EXPECT_GT(Vec3::dot(dir, aim()), 0.999f) << "along the launch direction";
    EXPECT_NEAR(from.y, 0.2f, 1e-4f);
    EXPECT_NEAR(to.y, 0.3f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Ahead, AimLineEnd,
    ::testing::Values(AheadCase{"NothingAhead", std::nullopt, BlockManager::kLineLength - 0.01f, BlockManager::kLineLength + 0.01f},
                      // The cube's centre 4 ahead: the line stops on its near face.
                      AheadCase{"ACubeFourAhead", 4.0f, 3.0f, 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimLine, WithNothingAheadTheRenderedLineReachesIntoTheArena) {
    std::string why;
    if (!eng::render::initOffscreen(&why)) GTEST_SKIP() << "no GL context: " << why;
    build(std::nullopt);
    auto with = eng::render::captureFrame();
    arena()->Line->visible = false;
    auto without = eng::render::captureFrame();
    arena()->Line->visible = true;
    ASSERT_TRUE(with && without);
    // Where the line is drawn, the two frames differ: sample its middle stretch.
    const Vec3 from = arena()->linpos.at(0), to = arena()->linpos.at(1);
    int samples = 0, drawn = 0;
    for (float t = 0.2f; t <= 0.9f; t += 0.05f, ++samples) {
        const Vec3 s = eng::Camera::main()->worldToScreenPoint(Vec3::lerpUnclamped(from, to, t));
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        bool differs = false;
        // The line is dashed: look a few pixels along it either side.
        for (int dy = -3; dy <= 3 && !differs; ++dy) {
            const eng::Color a = with->getPixel(x, y + dy), b = without->getPixel(x, y + dy);
            differs = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
        }
        drawn += differs;
    }
    EXPECT_GT(drawn, samples / 2) << drawn << " of " << samples << " points along the aim show the line";
    eng::render::shutdown();
}

}  // namespace
