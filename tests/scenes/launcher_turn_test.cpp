// Turning the launcher in the real "Main" by dragging on its launch surface, as
// seen through the game's camera: the aim follows the finger's direction, a
// quick flick turns it, the turn stops at its bound with the aim line and the
// launch's end inside the ring, and each level begins aimed straight ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/launcher/main_scene_fixture.h"
#include "core/level/game_root.h"

namespace {

using eng::Vec2;
using eng::Vec3;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class LauncherTurn : public launchertest::MainSceneTest {
protected:
    // "Main" with the first cube held and nothing in the arena, so the aim line has its full reach.
    void buildEmpty() {
        build();
        ASSERT_TRUE(RuntimeTest::stepUntil([] { return arena()->haveBlockInHolder; }, 5.0)) << "the launcher never held a cube";
        const std::vector<eng::Transform*> cubes = arena()->BlockContent->transform()->children();
        for (eng::Transform* t : cubes)
            if (auto* c = t->gameObject()->getComponent<BlockCtrl>()) c->PutInPool();
        step(2);
    }

    static Vec3 hold() { return launcher()->BlockSetPoint->transform()->position(); }
    static Vec3 aim() { return arena()->transform()->forward(); }
    static float screenX(Vec3 world) { return eng::Camera::main()->worldToScreenPoint(world).x; }
    // How far right on screen the aim's far end lies from the hold point, in pixels.
    static float aimOnScreen() { return screenX(hold() + aim() * BlockManager::kLineLength) - screenX(hold()); }
    static float turned() { return surface()->TurnFromRest(); }

    void press(float x) {
        pointer = {x, surfacePoint().y};
        eng::input::injectPointerDown(pointer);
        step();
    }
    void drag(float dx, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pointer.x += dx;
            eng::input::injectPointerMove(pointer);
            step();
        }
    }

    Vec2 pointer;
};

struct DirectionCase {
    const char* name;
    float dx;  // pixels a frame
};

void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name << " " << c.dx << " px a frame"; }

class LauncherTurnDirection : public LauncherTurn, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(LauncherTurnDirection, TheAimFollowsTheFingerOnScreen) {
    const DirectionCase& c = GetParam();
    buildEmpty();
    if (HasFatalFailure()) return;
    ASSERT_NEAR(aimOnScreen(), 0.0f, 1.0f) << "straight up the screen at rest";
    press(270.0f);
    drag(c.dx, 8);
    step(60);  // held still: the turn coasts out
    EXPECT_GT(aimOnScreen() * c.dx, 0.0f) << "the aim's end moved " << aimOnScreen() << " px; the finger " << c.dx;
    EXPECT_GT(std::fabs(aimOnScreen()), 40.0f);
}

TEST_P(LauncherTurnDirection, ALongDragStopsAtTheBoundWithTheAimInsideTheArena) {
    const DirectionCase& c = GetParam();
    buildEmpty();
    if (HasFatalFailure()) return;
    const float bound = surface()->maxTurn;
    ASSERT_LT(bound, 90.0f) << "the launcher is bounded";
    press(c.dx > 0 ? 20.0f : 520.0f);
    for (int i = 0; i < 25; ++i) {  // across the whole window
        drag(c.dx);
        ASSERT_LE(std::fabs(turned()), bound + 1e-3f) << "frame " << i;
    }
    step(60);
    EXPECT_NEAR(std::fabs(turned()), bound, 0.01f) << "stopped at the bound";
    EXPECT_GT(aimOnScreen() * c.dx, 0.0f);
    step(3);  // the line is drawn on the next physics steps
    const Vec3 centre = arena()->CenterPoint;
    ASSERT_TRUE(arena()->Line->visible);
    const Vec3 lineEnd = arena()->linpos.at(1);
    EXPECT_NEAR(flatDistance(lineEnd, hold()), BlockManager::kLineLength, 0.01f) << "nothing ahead: full reach";
    EXPECT_LT(flatDistance(lineEnd, centre), BlockManager::kZoneRadius) << "the aim line ends inside the ring";
    // A launch that meets nothing comes to rest on the launcher's target point.
    const Vec3 launchEnd = launcher()->BlockTarget->transform()->position();
    EXPECT_LT(flatDistance(launchEnd, centre), BlockManager::kZoneRadius) << "the launch ends inside the ring";
    for (const Vec3 p : {lineEnd, launchEnd}) {
        const Vec3 s = eng::Camera::main()->worldToScreenPoint(p);
        EXPECT_GT(s.x, 0.0f);
        EXPECT_LT(s.x, static_cast<float>(eng::Screen::width()));
    }
}

INSTANTIATE_TEST_SUITE_P(Drag, LauncherTurnDirection,
                         ::testing::Values(DirectionCase{"Right", 20.0f}, DirectionCase{"Left", -20.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTurn, AQuickSixtyPixelFlickInOneFrameTurnsIt) {
    buildEmpty();
    if (HasFatalFailure()) return;
    press(270.0f);
    drag(60.0f);  // the finger's first movement, all in one frame
    step(90);
    // 60 of 540 pixels are 1.67 axis units: drag 5.83, all of it turned by 1.8 × angle as it coasts.
    EXPECT_NEAR(std::fabs(turned()), 1.8f * 3.5f * 60.0f * UIModelRotate::kAxisPerScreenWidth / 540.0f, 0.3f);
    EXPECT_GT(aimOnScreen(), 0.0f);
}

TEST_F(LauncherTurn, EachLevelBeginsAimedStraightAhead) {
    buildEmpty();
    if (HasFatalFailure()) return;
    press(20.0f);
    drag(20.0f, 25);
    ASSERT_GT(std::fabs(turned()), 30.0f);
    drag(-6.0f, 3);  // turning back: still coasting when the level ends
    ASSERT_NE(surface()->angle, 0.0f);
    // A level ends and the next begins as the level reward window's close does it.
    arena()->ResetData();
    GameRoot* root = eng::findObjectOfType<GameRoot>();
    ASSERT_NE(root, nullptr);
    root->Init();
    root->GameLevelBegin();
    EXPECT_NEAR(turned(), 0.0f, 1e-3f);
    step(60);
    EXPECT_NEAR(turned(), 0.0f, 1e-3f) << "no coast carried over";
    EXPECT_NEAR(aimOnScreen(), 0.0f, 1.0f);
}

}  // namespace
