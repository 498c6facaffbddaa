// The pop animation's timeline and poses, through the window manager.
#include <string>

#include "pop_fixture.h"

namespace poptest {
namespace {

// These tests open a window through the manager, step to chosen moments after t0 and compare the
// content's scale, position, rotation and opacity with the expected pose. useWindow must come
// before open(), because its settings are applied when the template is built. With default
// settings the in-animation starts one frame after opening and takes 0.5 s, so it ends near 0.52;
// the out-animation runs from about 1.02 to 1.52, and the window is gone near 1.62. The checks sit
// slightly to either side of those moments.
TEST_F(PopTest, DefaultsScaleInWaitScaleOutAndDestroy) {
    double t0 = eng::Time::time();
    ASSERT_TRUE(open());
    EXPECT_EQ(alpha(), 0.0f);  // hidden until the in-animation starts, a frame later
    EXPECT_EQ(scale(), 1.0f);
    step();
    EXPECT_NEAR(scale(), 0.7f, 1e-4f);
    EXPECT_NEAR(darkAlpha(), 0.0f, 1e-4f);
    until(t0, 0.55);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_NEAR(darkAlpha(), 0.7f, 1e-6f);
    until(t0, 1.0);  // out starts delayEndTime (0.5 s) after the in-animation ends
    EXPECT_EQ(scale(), 1.0f);
    until(t0, 1.3);
    EXPECT_LT(alpha(), 1.0f);
    until(t0, 1.55);
    EXPECT_NEAR(scale(), 0.7f, 1e-4f);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(windowRef);
    until(t0, 1.7);  // destroyed 0.1 s after the out-animation
    EXPECT_FALSE(windowRef);
}

// The scale is absolute while the offset is added to the rest position. The turn has no sign,
// because turned() measures only the size of the angle.
struct StartPose {
    Kind kind;
    float scale;
    eng::Vec2 offset;  // from the rest position
    float turn;        // degrees
};

TEST_F(PopTest, StartPosesOfEveryKindReturnToRest) {
    // Strength 0.3 everywhere; moves are screen pixels at 540 × 960.
    const StartPose cases[] = {
        {Kind::SCALE, 0.7f, {0, 0}, 0},       {Kind::SPREAD, 2.5f, {0, 0}, 0},
        {Kind::ROTATE_X, 1, {0, 0}, 72},      {Kind::ROTATE_Y, 1, {0, 0}, 72},
        {Kind::ROTATE_Z, 1, {0, 0}, 72},      {Kind::MOVE_UP, 1, {0, -288}, 0},
        {Kind::MOVE_DOWN, 1, {0, 288}, 0},    {Kind::MOVE_RIGHT, 1, {-162, 0}, 0},
        {Kind::MOVE_LEFT, 1, {162, 0}, 0},    {Kind::NONE, 1, {0, 0}, 0},
        {Kind::FADE, 1, {0, 0}, 0},
    };
    // Moves cover 0.3 of the screen: 960 × 0.3 = 288 vertically and 540 × 0.3 = 162 horizontally.
    // MOVE_UP therefore starts at y = 100 - 288 = -188 and rises to 100.
    for (const StartPose& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        useWindow([&c](UIPopAnimate* p) {
            p->animatePopIn = c.kind;
            // Without this the window would begin closing by itself after its end delay.
            p->isAutoEndAnimate = false;
        });
        double t0 = eng::Time::time();
        ASSERT_TRUE(open());
        step();
        EXPECT_NEAR(scale(), c.scale, 1e-4f);
        EXPECT_NEAR(content->localPosition().x, c.offset.x, 0.01f);
        EXPECT_NEAR(content->localPosition().y, kRestY + c.offset.y, 0.01f);
        EXPECT_NEAR(turned(), c.turn, 0.05f);
        until(t0, 0.6);
        EXPECT_EQ(content->localPosition(), (eng::Vec3{0, kRestY, 0}));
        EXPECT_EQ(scale(), 1.0f);
        EXPECT_NEAR(turned(), 0, 0.01f);
        // Removed at once so that the next open() builds from the new template; the manager would
        // otherwise show the existing window again.
        eng::destroyImmediate(window);
    }
}

TEST_F(PopTest, ATurnGoesThePlainDifferenceNotTheLongWayRound) {
    // ROTATE_Z 0.3 starts at -72°: halfway it is at -36°, never past the start.
    useWindow([](UIPopAnimate* p) {
        p->animatePopIn = Kind::ROTATE_Z;
        p->easePopIn = eng::tween::Ease::Linear;
        p->isAutoEndAnimate = false;
    });
    double t0 = eng::Time::time();
    open();
    step();
    // The first step has just applied the start pose, so the 0.5 s turn is timed from here and its
    // midpoint falls 15 frames later.
    double start = eng::Time::time();
    float widest = 0;
    while (eng::Time::time() < t0 + 0.6) {
        step();
        widest = std::max(widest, turned());
        if (std::fabs(eng::Time::time() - (start + 0.25)) < 1e-6) {
            // turned() cannot tell -36 from 36, so the signed angle is read from where the
            // rotation sends the right axis.
            eng::Vec3 right = content->localRotation() * eng::Vec3::right();
            EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / eng::kPi, -36, 0.5f);
        }
    }
    // Going the long way round would pass through 180 degrees and push the widest angle far beyond
    // 72.
    EXPECT_LE(widest, 72.01f);
    EXPECT_NEAR(turned(), 0, 0.01f);
}

struct EndPose {
    Kind kind;
    float scale;
    eng::Vec2 offset;
    float turn;
};

TEST_F(PopTest, OutPosesOfEveryKind) {
    const EndPose cases[] = {
        {Kind::SCALE, 0.7f, {0, 0}, 0},     {Kind::SPREAD, 2.5f, {0, 0}, 0},  {Kind::ROTATE_Z, 1, {0, 0}, 72},
        {Kind::MOVE_UP, 1, {0, 288}, 0},    {Kind::MOVE_DOWN, 1, {0, -288}, 0}, {Kind::MOVE_RIGHT, 1, {162, 0}, 0},
        {Kind::MOVE_LEFT, 1, {-162, 0}, 0}, {Kind::NONE, 1, {0, 0}, 0},
    };
    // A window leaves in the direction its kind names, so the offsets have the opposite sign to
    // the start poses: MOVE_UP ends at y = 100 + 288 = 388.
    for (const EndPose& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        useWindow([&c](UIPopAnimate* p) {
            p->animatePopOut = c.kind;
            p->isAutoEndAnimate = false;
        });
        double t0 = eng::Time::time();
        open();
        until(t0, 0.6);
        // Seen from the completion action, before anything restores the pose.
        float seenScale = -1, seenTurn = -1;
        eng::Vec3 seenAt;
        // The close takes 0.5 s from 0.6, so the action has run by 1.15. If it never ran, the -1
        // starting values would fail the checks.
        pop->PopEnd([&] {
            seenScale = scale();
            seenTurn = turned();
            seenAt = content->localPosition();
        });
        until(t0, 1.15);
        EXPECT_NEAR(seenScale, c.scale, 1e-4f);
        EXPECT_NEAR(seenAt.x, c.offset.x, 0.01f);
        EXPECT_NEAR(seenAt.y, kRestY + c.offset.y, 0.01f);
        EXPECT_NEAR(seenTurn, c.turn, 0.05f);
        // Ten frames are about 0.17 s, enough to cover the 0.1 s between the end of the animation
        // and the destruction.
        step(10);
        EXPECT_FALSE(windowRef);
    }
}

TEST_F(PopTest, InterruptedOpeningsNeverDrift) {
    useWindow([](UIPopAnimate* p) {
        p->animatePopIn = Kind::MOVE_UP;
        p->isAutoEndAnimate = false;
        // The close at 0.4 would then deactivate the window rather than destroy it.
        p->isFadeOutDisable = true;
    });
    double t0 = eng::Time::time();
    open();
    // Restarted mid-way three times, then closed mid-way and reopened.
    for (int i = 1; i <= 3; ++i) {
        until(t0, 0.1 * i);
        // Each restart catches the content away from rest; taking that place as the new rest would
        // add up an offset, which the exact position check at the end would reveal.
        pop->PopStart();
    }
    until(t0, 0.4);
    pop->PopEnd([] {});
    until(t0, 0.6);
    pop->PopStart();
    until(t0, 1.3);
    EXPECT_EQ(content->localPosition(), (eng::Vec3{0, kRestY, 0}));
    EXPECT_EQ(darkAlpha(), 0.7f);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_FALSE(pop->IsClosing());
    // Interrupted animations must not leave tweens running that could still move the content.
    EXPECT_EQ(eng::tween::activeCount(), 0);
}

TEST_F(PopTest, StartDelayAndImmediateStart) {
    useWindow([](UIPopAnimate* p) { p->delayStartTime = 0.5f; });
    double t0 = eng::Time::time();
    open();
    until(t0, 0.45);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(alpha(), 0.0f);
    // Just past the 0.5 s delay the scale has barely left 0.7; without the delay it would already
    // be back at 1.
    until(t0, 0.52);
    EXPECT_LT(scale(), 0.75f);
    eng::destroyImmediate(window);

    // A non-positive end delay pops in inside the activation itself.
    useWindow([](UIPopAnimate* p) { p->delayEndTime = 0; });
    open();
    // No frame is stepped after open(), so the start pose can only come from the activation.
    EXPECT_NEAR(scale(), 0.7f, 1e-4f);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(PopTest, UnscaledTimeRunsWhileTheGameIsStopped) {
    for (bool dt : {true, false}) {
        SCOPED_TRACE(dt);
        useWindow([dt](UIPopAnimate* p) {
            p->isDt = dt;
            p->isAutoEndAnimate = false;
        });
        eng::Time::setTimeScale(0);
        open();
        // Frames are counted here because until() waits on game time, which stands still at scale
        // 0, and would never return.
        step(40);  // 0.67 s of real time
        // On game time the animation has taken its start pose but cannot advance, so it stays at
        // 0.7 and hidden.
        EXPECT_EQ(scale(), dt ? 1.0f : 0.7f);
        EXPECT_EQ(alpha(), dt ? 1.0f : 0.0f);
        eng::Time::setTimeScale(1);
        eng::destroyImmediate(window);
        step();
    }
}

}  // namespace
}  // namespace poptest
