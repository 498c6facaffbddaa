/*
 * Drives a UIModelRotate with injected pointer input and checks the pivot's yaw, the drag speed
 * and the coasting turn after each frame. The fixture's press, drag and lift each run one frame,
 * so expected values are plain per-frame arithmetic at a sixtieth of a second. Pointer position,
 * pivot rotation and the component's speed and angle carry over from call to call. Tests therefore
 * compare with a yaw read beforehand, and the table-driven ones put back the state they depend on
 * before each case.
 */
#include <vector>

#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "core/launcher/launch_surface_fixture.h"

namespace {

using launchertest::LaunchSurfaceTest;
using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;

class ModelRotate : public LaunchSurfaceTest {
protected:
    void SetUp() override {
        LaunchSurfaceTest::SetUp();
        GlobalEvent::Addlistener<>(GlobalEvents::PLAYER_TOUCHUP, this, "count", [this] { ++touchUps; });
    }
    int touchUps = 0;
};

TEST_F(ModelRotate, PressingTheSurfaceMarksItAndLiftingRaisesTouchUpOnce) {
    press();
    EXPECT_TRUE(rotate->isClick);
    EXPECT_EQ(touchUps, 0);
    drag(10);
    lift();
    EXPECT_EQ(touchUps, 1);
    EXPECT_FALSE(rotate->isClick);
    // Idle frames after the lift: a release that was still pending would be raised again here.
    step(5);
    EXPECT_EQ(touchUps, 1);
}

TEST_F(ModelRotate, WhilePausedTheLiftRaisesNothingAndTheSurfaceStaysPressed) {
    press();
    GameRoot::IsGamePaused = true;
    const float before = yaw();
    drag(10);
    drag(10);
    EXPECT_FLOAT_EQ(yaw(), before) << "no turning while paused";
    lift();
    EXPECT_EQ(touchUps, 0);
    EXPECT_TRUE(rotate->isClick);
}

// Per-frame pointer moves (pixels) on a window `width` wide and the drag speed each frame leaves.
struct DragCase {
    const char* name;
    int width;
    std::vector<float> moves;
    std::vector<float> speeds;
};

TEST_F(ModelRotate, DragSpeedFollowsTheAxisWithinItsThresholds) {
    // Axis = pixels × 15 / window width (36 pixels a unit on 540); speed = axis × 3.5.
    const std::vector<DragCase> cases = {
        {"small moves count from the first frame", 540, {18, -18}, {1.75f, -1.75f}},
        {"a quick 60-pixel flick counts from the first frame", 540, {60}, {35.0f / 6.0f}},
        {"the same share of a wider window turns the same", 1080, {120}, {35.0f / 6.0f}},
        {"a first move of exactly 2 counts", 540, {72}, {7.0f}},
        {"a first move above 2 after standing still is ignored", 540, {90, 90}, {0.0f, 8.75f}},
        {"a jump above 7 keeps the previous speed", 540, {18, 270, 18}, {1.75f, 1.75f, 1.75f}},
        {"a move of exactly 7 counts", 540, {18, 252}, {1.75f, 24.5f}},
        {"standing still gives no speed", 540, {18, 0}, {1.75f, 0.0f}},
    };
    // Worked example: 120 pixels on 1080 give 120 × 15 / 1080 = 1.667 units and a speed of 5.833,
    // the same as 60 pixels on 540.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Screen::setSize(c.width, c.width * 16 / 9);
        // The previous case leaves its speed behind; without this reset the first move would not
        // count as one made after standing still.
        rotate->mousevalue = 0;
        rotate->m_fDeltaX = 0;
        press();
        for (size_t i = 0; i < c.moves.size(); ++i) {
            drag(c.moves[i]);
            EXPECT_NEAR(rotate->m_fDeltaX, c.speeds[i], 1e-4f) << "frame " << i;
        }
        lift();
    }
}

TEST_F(ModelRotate, TheTurnIsSmoothedAndMadeOfTwoParts) {
    press();
    // The test advances its own copy of the angle. Each frame closes 5/60, a twelfth, of the gap
    // to -3.5, so it runs -0.292, -0.559 and so on.
    float angle = 0;
    for (int i = 0; i < 6; ++i) {
        const float before = yaw();
        drag(36);  // one unit: speed 3.5, so the drag value is 3.5 and angle heads for -3.5
        angle += (-3.5f - angle) * (1.0f / 60.0f) * 5.0f;
        EXPECT_NEAR(rotate->angle, angle, 1e-4f);
        EXPECT_NEAR(rotate->_Angle, 0.8f * angle, 1e-4f);
        // 0.8 × angle about the vertical through the pivot, then angle about its own up.
        EXPECT_NEAR(yaw() - before, 1.8f * angle, 1e-3f);
    }
    EXPECT_LT(yaw(), 0) << "a drag to the right turns the launcher toward -x";
}

TEST_F(ModelRotate, WithTheFingerLiftedTheTurnDecays) {
    press();
    // Twenty frames bring the angle to about -2.9. Thirty frames of decay then leave about 7% of
    // it, roughly 0.21, which is under the 0.3 checked at the end.
    for (int i = 0; i < 20; ++i) drag(36);
    lift();
    for (int i = 0; i < 30; ++i) {
        const float before = rotate->angle;
        step();
        EXPECT_NEAR(rotate->angle, before * (1.0f - 5.0f / 60.0f), 1e-5f);
    }
    EXPECT_LT(std::fabs(rotate->angle), 0.3f);
}

TEST_F(ModelRotate, AutoRotateTurnsByItselfOnlyWhileUntouched) {
    rotate->AudioRotate = true;
    const float start = yaw();
    step(10);
    // Ten frames make -10 degrees, so the self-turn is one degree a frame.
    EXPECT_NEAR(yaw() - start, -10.0f, 1e-3f);
    press();
    const float held = yaw();
    step(10);  // held still: no drag, no self-turn
    EXPECT_NEAR(yaw(), held, 1e-3f);
}

// A long drag either way on a launcher bounded to 30 degrees, about the vertical pointing up or down.
struct BoundCase {
    const char* name;
    eng::Vec3 axis;
    float dx;
    float endYaw;
};

TEST_F(ModelRotate, ALongDragStopsAtTheBoundAndCoastsNoFurther) {
    const BoundCase cases[] = {
        {"right about up turns toward -x", eng::Vec3::up(), 30.0f, -30.0f},
        {"left about up turns toward +x", eng::Vec3::up(), -30.0f, 30.0f},
        {"right about down turns toward +x", eng::Vec3::down(), 30.0f, 30.0f},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends turned away from rest, so both the pivot and the leftover angle
        // must start from zero again.
        pivot->transform()->setRotation(eng::Quat::identity());
        rotate->turnAxis = c.axis;
        rotate->maxTurn = 30.0f;
        rotate->angle = 0;
        press();
        // 30 pixels are 0.833 units, a speed of 2.917. Without the bound the yaw would pass 30
        // degrees at about the fourteenth frame, so most of the loop pushes against it.
        for (int i = 0; i < 40; ++i) {
            drag(c.dx);
            ASSERT_LE(std::fabs(yaw()), 30.0f + 1e-3f) << "frame " << i;
        }
        EXPECT_NEAR(yaw(), c.endYaw, 1e-3f);
        EXPECT_EQ(rotate->angle, 0.0f) << "nothing left to coast past the bound";
        EXPECT_NEAR(rotate->TurnFromRest(), c.endYaw, 1e-3f);
        lift();
        step(30);
        EXPECT_NEAR(yaw(), c.endYaw, 1e-3f);
        press();
        for (int i = 0; i < 5; ++i) drag(-c.dx);
        EXPECT_LT(std::fabs(yaw()), 29.0f) << "a drag back leaves the bound";
        lift();
    }
}

TEST_F(ModelRotate, ATurnMadeByAnotherEndsTheCoast) {
    press();
    for (int i = 0; i < 10; ++i) drag(36);
    lift();
    // Guards the test: without a turn still running, the checks below would pass trivially.
    ASSERT_LT(rotate->angle, -1.0f) << "coasting";
    pivot->transform()->setRotation(eng::Quat::identity());  // the level's start faces it ahead
    step(30);
    // Exactly zero, because decay alone would still leave a small angle after 30 frames; the coast
    // has to be cancelled.
    EXPECT_EQ(rotate->angle, 0.0f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

}  // namespace
