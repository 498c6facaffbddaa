/*
 * Checks components that move or turn a node frame by frame: shaking, moving to a target, spinning
 * and orbiting. Each test adds the component to a fresh node, sets its fields or calls its start
 * method, advances simulated time and compares the transform. Where a motion has a defined end,
 * the final position is compared exactly, because the component must land on it and not merely
 * come near. Degenerate input, such as a zero axis or a target at the node's own position, must
 * leave the transform finite and warn once.
 */
#include <cmath>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "framework/behaviours/bhv_move_to.h"
#include "framework/behaviours/bhv_rotate.h"
#include "framework/behaviours/bhv_rotate_around.h"
#include "framework/behaviours/bhv_shake.h"
#include "support/runtime_fixture.h"

using eng::Vec3;
using VornUtils::BhvMoveTo;
using VornUtils::BhvRotate;
using VornUtils::BhvRotateAround;
using VornUtils::BhvShake;

namespace {

int warnings(const char* fragment) {
    int n = 0;
    for (const auto& e : eng::log::captured())
        if (e.level == eng::log::Level::Warning && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

// Adding the components makes one check enough: a single NaN or infinity makes the whole sum
// non-finite.
bool finite(eng::Quat q) { return std::isfinite(q.x + q.y + q.z + q.w); }

class MotionTest : public cmtest::RuntimeTest {
protected:
    eng::GameObject* node(Vec3 at = {}) {
        eng::GameObject* go = eng::GameObject::create("Mover");
        go->transform()->setLocalPosition(at);
        return go;
    }
};

TEST_F(MotionTest, ShakeLastsItsTimeStaysWithinItsAmplitudeAndEndsOnTheOrigin) {
    struct Case {
        float time, lasts;
    };
    // A time of zero or less falls back to 0.5 s, while a positive time is used as given.
    for (Case c : {Case{0, 0.5f}, Case{-1, 0.5f}, Case{2, 2}}) {
        SCOPED_TRACE(c.time);
        const Vec3 origin{1, 2, 3};
        auto* shake = node(origin)->addComponent<BhvShake>();
        shake->Shake(c.time, 2);
        bool moved = false;
        const double end = eng::Time::time() + c.lasts;
        // The loop ends 0.05 s early, so isShaking must still be true in every frame it checks.
        // The 0.1 s after it then crosses the end.
        while (eng::Time::time() + 1e-9 < end - 0.05) {
            step();
            const Vec3 off = shake->transform()->localPosition() - origin;
            // The offset is limited to 0.05 per unit of strength, so a strength of 2 allows 0.1.
            EXPECT_LE(std::fabs(off.x), 0.1f + 1e-6f);
            EXPECT_LE(std::fabs(off.z), 0.1f + 1e-6f);
            moved = moved || off.sqrMagnitude() > 0;
            ASSERT_TRUE(shake->isShaking);
        }
        EXPECT_TRUE(moved);
        stepSeconds(0.1);
        EXPECT_FALSE(shake->isShaking);
        EXPECT_EQ(shake->transform()->localPosition(), origin);
        eng::destroy(shake->gameObject());
        step();
    }
}

TEST_F(MotionTest, ShakeAgainWhileShakingKeepsTheFirstOrigin) {
    auto* shake = node({5, 0, 0})->addComponent<BhvShake>();
    shake->Shake(0.3f, 1);
    step(5);
    // If the second call took the current position as its origin, the node would come to rest
    // wherever the first shake had left it.
    shake->Shake(0.3f, 1);  // the node is off its origin now
    stepSeconds(0.5);
    EXPECT_EQ(shake->transform()->localPosition(), (Vec3{5, 0, 0}));
}

TEST_F(MotionTest, DecayingShakeDiesDownBeforeItsTimeAndReturnsToTheOrigin) {
    auto* shake = node({0, 1, 0})->addComponent<BhvShake>();
    shake->decayMode = true;
    shake->damping = 0.1f;
    // Ten seconds is far more than the loop below can run. If shaking stops within those 60
    // frames, the decay ended it and not the time.
    shake->Shake(10, 1);
    float last = shake->_intensity.x;
    for (int f = 0; f < 60 && shake->isShaking; ++f) {
        step();
        EXPECT_LE(shake->_intensity.x, last);
        last = shake->_intensity.x;
    }
    // Losing a tenth per frame leaves 0.05 x 0.9^16, about 0.0093, after 16 frames.
    EXPECT_FALSE(shake->isShaking);  // 0.05 falls below 0.01 in about 16 frames
    EXPECT_EQ(shake->transform()->localPosition(), (Vec3{0, 1, 0}));
}

TEST_F(MotionTest, MoveToRunsAtItsSpeedLandsOnThePointFacesItAndStops) {
    auto* mover = node()->addComponent<BhvMoveTo>();
    mover->MoveTo({0, 0, 2});
    // The default speed is one unit per second, so after 1 s the mover is halfway and after 2.2 s
    // it has had time to arrive.
    stepSeconds(1);
    EXPECT_NEAR(mover->transform()->position().z, 1, 0.02f);
    EXPECT_NEAR(Vec3::distance(mover->transform()->forward(), Vec3::forward()), 0, 1e-5f);
    stepSeconds(1.2);
    // An exact comparison: the last move must stop on the target and not overshoot by part of a
    // frame.
    EXPECT_EQ(mover->transform()->position(), (Vec3{0, 0, 2}));
    EXPECT_FALSE(mover->_isRunning);
    EXPECT_NEAR(Vec3::distance(mover->transform()->forward(), Vec3::forward()), 0, 1e-5f);  // kept its heading
}

TEST_F(MotionTest, SpeedNeverFallsBelowZeroNorRisesAboveItsMaximum) {
    struct Case {
        float speed, max, accel, settles;
    };
    // Braking from 0.5 at 1 per second reaches zero after half a second and must not turn into
    // reverse. Accelerating at 3 per second meets the limit of 0.8 after about 0.27 s. A negative
    // maximum counts as zero.
    for (Case c : {Case{0.5f, 1, -1, 0}, Case{0, 0.8f, 3, 0.8f}, Case{2, -1, 0, 0}}) {
        SCOPED_TRACE(c.accel);
        auto* mover = node()->addComponent<BhvMoveTo>();
        mover->setSpeed(c.speed, c.max, c.accel);
        // Too far to reach in 120 frames at these speeds, so arriving cannot end the run and hide
        // a wrong speed.
        mover->MoveTo({0, 0, 100});
        float z = 0;
        for (int f = 0; f < 120; ++f) {
            step();
            EXPECT_GE(mover->speed, 0) << f;
            const float now = mover->transform()->position().z;
            EXPECT_GE(now, z) << f;  // never backwards
            z = now;
        }
        EXPECT_EQ(mover->speed, c.settles);
        eng::destroy(mover->gameObject());
        step();
    }
}

TEST_F(MotionTest, MoveToObjectFollowsItAndFollowForeverKeepsRunning) {
    eng::GameObject* target = node({3, 0, 0});
    auto* mover = node()->addComponent<BhvMoveTo>();
    mover->followForever = true;
    mover->setSpeed(10, 10, 0);
    mover->MoveToObject(target);
    stepSeconds(0.5);
    EXPECT_EQ(mover->transform()->position(), (Vec3{3, 0, 0}));
    // Only the object moves and MoveToObject is not called again, so the mover must read the
    // object's position while it runs. At speed 10 the 4 units take 0.4 s.
    target->transform()->setPosition({3, 0, 4});
    stepSeconds(0.5);
    EXPECT_EQ(mover->transform()->position(), (Vec3{3, 0, 4}));
    EXPECT_TRUE(mover->_isRunning);
}

TEST_F(MotionTest, MoveToOnItsOwnTargetSkipsTheTurnAndSaysSoOnce) {
    eng::GameObject* go = node({1, 1, 1});
    go->transform()->setEulerAngles({0, 30, 0});
    auto* mover = go->addComponent<BhvMoveTo>();
    // Without this the mover would stop on arrival. Here it keeps running on its target, so the
    // single warning shows that later frames stay quiet.
    mover->followForever = true;
    mover->MoveTo({1, 1, 1});
    step(10);
    EXPECT_TRUE(finite(go->transform()->rotation()));
    EXPECT_NEAR(go->transform()->eulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(go->transform()->position(), (Vec3{1, 1, 1}));
    EXPECT_EQ(warnings("on its target"), 1);
}

TEST_F(MotionTest, ActiveAtStartRunsTowardTheFieldTarget) {
    eng::GameObject* go = eng::GameObject::create("Mover");
    // The fields must be set before activation, because that is when activeAtStart takes effect.
    go->setActive(false);
    auto* mover = go->addComponent<BhvMoveTo>();
    mover->activeAtStart = true;
    mover->targetPos = {0, 1, 0};
    go->setActive(true);
    stepSeconds(1.5);
    EXPECT_EQ(go->transform()->position(), (Vec3{0, 1, 0}));
}

TEST_F(MotionTest, RotateTurnsByItsRatePerSecond) {
    auto* spin = node()->addComponent<BhvRotate>();
    spin->angle = {0, 90, 0};
    // Sixty frames make one second, so the yaw equals the rate.
    step(60);
    EXPECT_NEAR(eng::deltaAngle(spin->transform()->eulerAngles().y, 90), 0, 0.05f);
}

TEST_F(MotionTest, RotateAroundOrbitsThePivotAlongTheAxis) {
    eng::GameObject* pivot = node({1, 0, 0});
    auto* orbit = node({2, 0, 0})->addComponent<BhvRotateAround>();
    orbit->pivot = pivot;
    // An axis that was not normalised would distort the orbit, and the node would miss the exact
    // quarter turn.
    orbit->rotateAxis = {0, 5, 0};  // length does not matter
    orbit->speed = 90;
    step(60);
    // A quarter turn about up takes the offset (1, 0, 0) to (0, 0, -1).
    EXPECT_NEAR(Vec3::distance(orbit->transform()->position(), {1, 0, -1}), 0, 1e-3f);
}

TEST_F(MotionTest, RotateAroundWithoutAnAxisOrAPivotStaysPutAndSaysSoOnce) {
    eng::GameObject* pivot = node();
    auto* orbit = node({2, 0, 0})->addComponent<BhvRotateAround>();
    orbit->speed = 90;
    orbit->pivot = pivot;
    // With a pivot set and an axis of zero length there is nothing to turn about. The node stays
    // put, and its rotation must not pick up NaN from normalising the axis.
    step(5);  // the default axis (0, 0, 0)
    EXPECT_EQ(orbit->transform()->position(), (Vec3{2, 0, 0}));
    EXPECT_TRUE(finite(orbit->transform()->rotation()));
    EXPECT_EQ(warnings("axis has no length"), 1);

    // The reverse case: a valid axis but no pivot. The first orbit still runs in these frames, but
    // it has a pivot and adds nothing to this count.
    auto* lonely = node({2, 0, 0})->addComponent<BhvRotateAround>();
    lonely->rotateAxis = Vec3::up();
    lonely->speed = 90;
    step(5);
    EXPECT_EQ(lonely->transform()->position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(warnings("no pivot"), 1);
}

}  // namespace
