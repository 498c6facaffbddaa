/*
 * Checks the easing curves first as plain functions of progress and then inside running tweens.
 * The sweeps take their curves either from the enum values below Ease::Count or from names put
 * together and parsed, so enum order, name table and curve formulas have to agree with each other.
 * The last two tests step a real tween and read the value its setter received, which ties the
 * curve to what a caller sees.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

// Relies on the enumerators running without gaps from 0 with Count last, so an ease added before
// Count joins every sweep built on this list.
std::vector<Ease> allEases() {
    std::vector<Ease> out;
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) out.push_back(static_cast<Ease>(i));
    return out;
}

TEST(TweenEase, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease e : allEases()) {
        SCOPED_TRACE(std::string(easeName(e)));
        // Equality is exact on purpose. The usual exponential formula 2^(10(t-1)) gives about
        // 0.001 at t = 0, so such a curve passes only if its ends are handled apart from the
        // formula.
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        // Out-of-range progress is held at the ends.
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, KnownValuesOfEachCurve) {
    // InOutQuad is sampled at 0.25, where 2 * 0.25^2 = 0.125, because at 0.5 it would be
    // indistinguishable from Linear. InBounce is the mirror of OutBounce: 1 - 0.765625 = 0.234375.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(easeName(p.ease)));
        EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-5f);
    }
}

TEST(TweenEase, InOutCurvesPassTheMiddleAtHalfTime) {
    for (Ease e : allEases()) {
        std::string name(easeName(e));
        // A search limited to position 0 matches only a prefix, so InSine and Linear are skipped.
        if (name.rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

// Each family's out curve mirrors its in curve, and (except back and elastic,
// whose in-out uses its own strength) its in-out joins two halves of the in curve.
TEST(TweenEase, FamiliesAreMirrorImages) {
    const char* families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"};
    for (const char* f : families) {
        SCOPED_TRACE(f);
        Ease in{}, out{}, inOut{};
        // Asserts stop the test here, since a failed parse would leave a value-initialised ease
        // and compare the wrong curve.
        ASSERT_TRUE(parseEase(std::string("In") + f, in));
        ASSERT_TRUE(parseEase(std::string("Out") + f, out));
        ASSERT_TRUE(parseEase(std::string("InOut") + f, inOut));
        bool ownInOut = std::string(f) == "Back" || std::string(f) == "Elastic";
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For Quad at t = 0.25: in gives 0.0625, out at 0.75 gives 0.9375, and 1 - 0.9375 is
            // 0.0625 again.
            EXPECT_NEAR(evaluate(in, t), 1 - evaluate(out, 1 - t), 1e-4f) << "t=" << t;
            if (!ownInOut && t < 0.5f) {
                EXPECT_NEAR(evaluate(inOut, t), evaluate(in, 2 * t) / 2, 1e-4f) << "t=" << t;
            }
        }
    }
}

TEST(TweenEase, BackAndElasticOvershoot) {
    // The starting values lie on the failing side of the limits below, so a curve that stays
    // within 0..1 cannot pass.
    float minIn = 1, maxOutBack = 0, maxOutElastic = 0;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        minIn = std::min(minIn, evaluate(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, evaluate(Ease::OutBack, t));
        maxOutElastic = std::max(maxOutElastic, evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(minIn, -0.05f);
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxOutElastic, 1.05f);
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Ease e : allEases()) {
        Ease parsed = Ease::Linear;
        // The result is checked as well as the value: parsed begins as Linear, so a failed parse
        // of that name would still compare equal.
        EXPECT_TRUE(parseEase(easeName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(parseEase("outback", e));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_FALSE(parseEase("OutBackk", e));
    EXPECT_FALSE(parseEase("", e));
}

class TweenEaseInTweens : public cmtest::TweenTest {};

TEST_F(TweenEaseInTweens, TweensWithoutAnEaseUseOutQuad) {
    float v = -1;
    tweenFloat(0, 1, 0.5f, [&](float x) { v = x; });
    step(framesFor(0.25));
    EXPECT_NEAR(v, evaluate(kDefaultEase, 0.5f), 1e-4f);
    // The literal pins the default to out-quad, 1 - 0.5^2 = 0.75; the line before would hold for
    // whatever default was set.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenEaseInTweens, CustomCurveShapesTheTweenAndItStillEndsOnTheEndValue) {
    float v = -1;
    // A curve that never reaches 1 on its own.
    tweenFloat(0, 10, 0.5f, [&](float x) { v = x; }).ease([](float t) { return t * t * 0.5f; });
    step(framesFor(0.25));
    EXPECT_NEAR(v, 10 * 0.125f, 1e-3f);
    step(framesFor(0.25));
    // At t = 1 the curve gives 0.5, which would leave the value at 5, so the end value must be
    // written without going through the curve.
    EXPECT_EQ(v, 10.0f);
}

}  // namespace
