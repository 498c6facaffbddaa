/*
 * Runs the ready-made motions on transforms and plain values, checking the path they take as well
 * as where they come to rest. Tests step frame by frame when they need extremes or a whole path,
 * and jump to chosen frames when the value there can be worked out by hand. Linear easing is set
 * wherever a midway value is computed, because the default curve would bend it. Resting positions
 * and scales are compared exactly, rotations within a tolerance.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

class TweenMotion : public cmtest::TweenTest {
protected:
    // Records one whole shake, 30 frames for 0.5 s, as offsets from the origin. Seeding comes
    // before the tween is created so that the shake's random draws begin from a known state;
    // callers reset between runs so that an earlier shake cannot interfere.
    static std::vector<Vec3> shakePath(uint64_t seed) {
        random::seed(seed);
        Transform* t = GameObject::create("shaken")->transform();
        shakePosition(t, 0.5f, {0.5f, 0, 0.25f}, 10, 90, true);
        std::vector<Vec3> path;
        for (int f = 0; f < 30; ++f) {
            step();
            path.push_back(t->localPosition());
        }
        return path;
    }
};

// Same rotation to float precision (a rotation written back is renormalised).
void expectSameQuat(Quat a, Quat b) {
    // A quaternion and its negation describe the same rotation, so b is flipped when the two point
    // to opposite sides; otherwise equal rotations could differ in every component.
    float sign = Quat::dot(a, b) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, 1e-6f);
    EXPECT_NEAR(a.y, sign * b.y, 1e-6f);
    EXPECT_NEAR(a.z, sign * b.z, 1e-6f);
    EXPECT_NEAR(a.w, sign * b.w, 1e-6f);
}

struct Pose {
    Vec3 position, scale;
    Quat rotation;
};
Pose poseOf(Transform* t) { return {t->localPosition(), t->localScale(), t->localRotation()}; }

struct MotionCase {
    const char* name;
    // A factory rather than a finished tween, because the target is created anew for each case
    // after the reset.
    std::function<Tween(Transform*)> make;
};

TEST_F(TweenMotion, PunchesAndShakesMoveAwayAndReturnExactlyToTheStart) {
    const MotionCase cases[] = {
        {"punchPosition", [](Transform* t) { return punchPosition(t, {1, -2, 0.5f}, 0.5f, 4, 1); }},
        {"punchScale", [](Transform* t) { return punchScale(t, {0.2f, -0.3f, 0.4f}, 0.5f, 3, 1); }},
        {"punchRotation", [](Transform* t) { return punchRotation(t, {360, -360, 360}, 0.5f, 1, 1); }},
        {"shakePosition", [](Transform* t) { return shakePosition(t, 0.5f, {1, 2, 0}, 12, 90, true); }},
        {"shakeRotation", [](Transform* t) { return shakeRotation(t, 0.5f, {20, 0, 45}, 8, 45, false); }},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        Transform* t = makeObject("target", {1, 2, 3});
        // Scale and rotation start away from one and identity, so a motion that returned to those
        // defaults instead of the captured pose would fail.
        t->setLocalScale({2, 2, 2});
        t->setLocalRotation(Quat::euler(10, 20, 30));
        Pose start = poseOf(t);
        int done = 0;
        c.make(t).onComplete([&] { ++done; });
        bool moved = false;
        for (int f = 0; f < 29; ++f) {
            step();
            Pose p = poseOf(t);
            // Movement is gathered over all 29 frames because a swinging motion may be passing
            // through its start on any single one. One changed part is enough, since each case
            // drives only position, scale or rotation.
            moved = moved || Vec3::distance(p.position, start.position) > 0.05f ||
                    Vec3::distance(p.scale, start.scale) > 0.02f || Quat::angle(p.rotation, start.rotation) > 2;
        }
        EXPECT_TRUE(moved);
        step();
        EXPECT_EQ(done, 1);
        Pose end = poseOf(t);
        EXPECT_EQ(end.position, start.position);
        EXPECT_EQ(end.scale, start.scale);
        expectSameQuat(end.rotation, start.rotation);
    }
}

TEST_F(TweenMotion, PunchReachesItsStrengthAndElasticityDecidesTheSwingBack) {
    // With one swing of -0.2 the scale should dip to 0.8 in both runs. Elasticity 0 must never
    // carry it above the resting 1, while 1 must swing it clearly past.
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        resetAll();
        Transform* t = makeObject("button");
        punchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 1, elasticity).ease(Ease::Linear);
        float lo = 1, hi = 1;
        for (int f = 0; f < 18; ++f) {
            step();
            lo = std::min(lo, t->localScale().x);
            hi = std::max(hi, t->localScale().x);
        }
        EXPECT_NEAR(lo, 0.8f, 0.01f);
        if (elasticity == 0) {
            // hi starts at 1, so equality means no sampled frame rose above the resting scale.
            EXPECT_EQ(hi, 1.0f);
        } else {
            EXPECT_GT(hi, 1.05f);
        }
        EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
    }
}

TEST_F(TweenMotion, ShakeRepeatsUnderTheSameSeedAndStaysOnItsAxesWithinStrength) {
    std::vector<Vec3> a = shakePath(42);
    resetAll();
    std::vector<Vec3> b = shakePath(42);
    resetAll();
    std::vector<Vec3> c = shakePath(43);
    // Paths are compared float for float: the same seed must reproduce every frame, not just a
    // similar shake.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (const Vec3& p : a) {
        // The strength on y is 0, so that axis must stay exactly still, without a tolerance.
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.z), 0.25f + 1e-5f);
    }
}

TEST_F(TweenMotion, FullCircleTurnSpinsOnceWhileTheFastTurnDoesNotMove) {
    Transform* full = makeObject("full");
    Transform* fast = makeObject("fast");
    rotateLocal(full, {360, 0, 0}, 0.4f, RotateMode::FullCircle).ease(Ease::Linear);
    rotateLocal(fast, {360, 0, 0}, 0.4f, RotateMode::Fast).ease(Ease::Linear);
    // 360 degrees over 24 frames is 15 a frame, so each block of 6 adds 90. As a rotation 360
    // equals the start, which leaves the fast mode no distance to cover.
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(full->localRotation(), Quat::euler(90, 0, 0)));
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(full->localRotation(), Quat::euler(180, 0, 0)));
    EXPECT_TRUE(cmtest::sameRotation(fast->localRotation(), Quat::identity()));
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(full->localRotation(), Quat::euler(270, 0, 0)));
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(full->localRotation(), Quat::identity()));
    // The full turn ends looking just as it began, so the empty count is what shows that both
    // tweens have finished.
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(TweenMotion, FastTurnTakesTheShortWayAndWorldRotationRespectsTheParent) {
    Transform* parent = makeObject("parent");
    parent->setLocalRotation(Quat::euler(0, 90, 0));
    Transform* child = makeObject("child");
    child->setParent(parent, false);
    rotate(child, {0, 0, 0}, 0.2f).ease(Ease::Linear);  // world identity: -90 about y locally
    Transform* solo = makeObject("solo");
    solo->setLocalRotation(Quat::euler(0, 350, 0));
    rotateLocal(solo, {0, 10, 0}, 0.2f).ease(Ease::Linear);  // 20 degrees through 0, not 340 back
    // Halfway along the short way is 350 + 10 = 360, the same as 0. The long way would be at 180
    // here.
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(solo->localRotation(), Quat::euler(0, 0, 0)));
    step(6);
    EXPECT_TRUE(cmtest::sameRotation(child->rotation(), Quat::identity()));
    EXPECT_TRUE(cmtest::sameRotation(child->localRotation(), Quat::euler(0, -90, 0)));
}

TEST_F(TweenMotion, RelativeFromAndSingleAxisMoves) {
    Transform* t = makeObject("mover", {2, 0, 0});
    // The target is taken as an offset: (2, 0, 0) + (1, 1, 0) ends at (3, 1, 0).
    moveLocal(t, {1, 1, 0}, 0.1f).relative();
    Transform* s = makeObject("grower");
    scale(s, 1, 0.2f).from(0.1f).ease(Ease::Linear);
    Transform* xy = makeObject("xy", {0, 0, 5});
    // Two tweens share one transform with different lengths. Each must write only its own axis, or
    // it would undo the other; z has no tween and has to remain 5.
    moveLocalX(xy, 4, 0.1f).ease(Ease::Linear);
    moveLocalY(xy, -2, 0.2f).ease(Ease::Linear).from(2.0f);
    step(1);
    EXPECT_NEAR(s->localScale().x, 0.1f + 0.9f / 12, 1e-5f);
    step(5);
    EXPECT_EQ(t->localPosition(), Vec3(3, 1, 0));
    EXPECT_EQ(xy->localPosition().x, 4.0f);
    // Frame 6 of 12 is midway from the given start 2 to -2, hence 0, although y was 0 before the
    // tween.
    EXPECT_NEAR(xy->localPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(xy->localPosition().z, 5.0f);
    step(6);
    EXPECT_EQ(xy->localPosition(), Vec3(4, -2, 5));
    EXPECT_EQ(s->localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenMotion, JumpHopsToTheGivenHeightAndLandsOnTheTarget) {
    Transform* t = makeObject("coin", {0, 0, 0});
    // Two hops share 24 frames, so each takes 12 with its peak near frames 6 and 18, while x runs
    // evenly across both.
    jump(t, {10, 0, 0}, 2, 2, 0.4f).ease(Ease::Linear);
    float top = 0, midX = 0;
    for (int f = 1; f <= 24; ++f) {
        step();
        top = std::max(top, t->position().y);
        if (f == 12) {
            midX = t->position().x;
            EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);  // landed between the two hops
        }
    }
    EXPECT_NEAR(top, 2.0f, 0.05f);
    EXPECT_NEAR(midX, 5.0f, 1e-4f);
    EXPECT_EQ(t->position(), Vec3(10, 0, 0));
}

TEST_F(TweenMotion, ValueTweensThroughSetters) {
    int n = -1;
    Vec2 v2;
    Vec3 v3;
    Color c{1, 0, 0, 1}, faded{0.2f, 0.4f, 0.6f, 1};
    tweenInt(0, 10, 0.2f, [&](int x) { n = x; }).ease(Ease::Linear);
    tweenVec2({0, 0}, {2, 4}, 0.2f, [&](Vec2 x) { v2 = x; }).ease(Ease::Linear);
    // Takes its start from the getter, unlike the two calls above, which are given both ends.
    tweenVec3([&] { return v3; }, [&](Vec3 x) { v3 = x; }, {3, 6, 9}, 0.2f).ease(Ease::Linear);
    tweenColor([&] { return c; }, [&](Color x) { c = x; }, Color{0, 0, 1, 0}, 0.2f).ease(Ease::Linear);
    // Only alpha is tweened; red, green and blue must come out unchanged at the end.
    tweenAlpha([&] { return faded; }, [&](Color x) { faded = x; }, 0, 0.2f).ease(Ease::Linear);
    step(5);
    EXPECT_EQ(n, 4);  // 4.17 rounded
    EXPECT_NEAR(v2.y, 4 * 5.0f / 12, 1e-4f);
    step(7);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(v2, Vec2(2, 4));
    EXPECT_EQ(v3, Vec3(3, 6, 9));
    EXPECT_EQ(c, Color(0, 0, 1, 0));
    EXPECT_EQ(faded, Color(0.2f, 0.4f, 0.6f, 0));
}

}  // namespace
