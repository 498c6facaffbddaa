/*
 * Checks periodic motion at three levels: the pure wave function, one sine component driving a
 * transform, and a group that gives each child its own shifted sine. The component tests set
 * fields on an inactive node, activate it, advance frames and compare the transform with a value
 * worked out from the phase. A plain step is 1/60 s, so with a period of 1 fifteen steps are a
 * quarter cycle. Several tests also change the transform from outside to show which movements take
 * the change into their centre and which overwrite it.
 */
#include "framework/behaviours/bhv_sine.h"
#include "framework/behaviours/bhv_sine_group.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using VornUtils::BhvSine;
using VornUtils::Movement;
using VornUtils::SineBase;
using VornUtils::Wave;

namespace {

constexpr float kPi = eng::kPi;

struct WaveCase {
    Wave wave;
    float x;
    float expected;
};

TEST(SineWave, ReadsItsShapeAtTheQuarterPoints) {
    // The sawtooth rises as x / pi - 1, so 3pi/2 reads 0.5, and the reverse one is its negative.
    // The square stays at -1 up to, but not including, pi. In the last case -pi/2 wraps to 3pi/2
    // and therefore reads 0.5 as well.
    const WaveCase cases[] = {
        {Wave::sine, 0, 0},          {Wave::sine, kPi / 2, 1},          {Wave::sine, 3 * kPi / 2, -1},
        {Wave::triangle, 0, 0},      {Wave::triangle, kPi / 2, 1},      {Wave::triangle, kPi, 0},
        {Wave::triangle, 3 * kPi / 2, -1}, {Wave::triangle, kPi / 4, 0.5f}, {Wave::triangle, 7 * kPi / 4, -0.5f},
        {Wave::sawtooth, 0, -1},     {Wave::sawtooth, kPi, 0},          {Wave::sawtooth, 3 * kPi / 2, 0.5f},
        {Wave::reverseSawtooth, 0, 1}, {Wave::reverseSawtooth, kPi / 2, 0.5f},
        {Wave::square, 0, -1},       {Wave::square, kPi - 0.01f, -1},   {Wave::square, kPi, 1},
        // Any phase is taken mod 2pi.
        {Wave::triangle, 2 * kPi + kPi / 2, 1}, {Wave::sawtooth, -kPi / 2, 0.5f},
    };
    for (const WaveCase& c : cases)
        EXPECT_NEAR(SineBase::WaveAt(c.wave, c.x), c.expected, 1e-5f)
            << "wave " << static_cast<int>(c.wave) << " at " << c.x;
}

class BhvSineTest : public cmtest::RuntimeTest {
protected:
    // A sine made on an inactive node so its fields are set before creation.
    BhvSine* make(Movement movement, float period, float magnitude, Wave wave = Wave::sine) {
        node = eng::GameObject::create("Pulse");
        node->setActive(false);
        auto* s = node->addComponent<BhvSine>();
        s->movement = movement;
        s->period = period;
        s->_magnitude = magnitude;
        s->wave = wave;
        node->setActive(true);
        return s;
    }
    // Valid only once node is set, either by make() or by a test that builds the node itself.
    eng::Transform* tf() { return node->transform(); }
    eng::GameObject* node = nullptr;
};

TEST_F(BhvSineTest, VerticalSineKeepsOscillatingAroundAHeightSetFromOutside) {
    make(Movement::vertical, 1, 1);
    step(15);  // a quarter cycle: at the top
    EXPECT_NEAR(tf()->localPosition().y, 1, 1e-3f);
    // The node goes from y = 1 to y = 2 while the wave is at its peak of 1, so the centre must
    // become 1. The next 60 frames are one full cycle and should sweep 0 to 2.
    tf()->translate({0, 1, 0});  // other code lifts the node by one unit
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 60; ++f) {
        step();
        lo = std::min(lo, tf()->localPosition().y);
        hi = std::max(hi, tf()->localPosition().y);
    }
    EXPECT_NEAR(lo, 0, 1e-2f);
    EXPECT_NEAR(hi, 2, 1e-2f);
    EXPECT_EQ(tf()->localPosition().x, 0);  // the other axes are left alone
}

TEST_F(BhvSineTest, ADisabledSineHoldsItsNodeAndPhaseAndResumesWhereItStopped) {
    BhvSine* s = make(Movement::horizontal, 1, 1, Wave::triangle);
    // A triangle at 0.1 cycles reads 0.4, still on its rising side.
    step(6);  // 0.1 s
    const float phase = s->i;
    const float x = tf()->localPosition().x;
    s->setEnabled(false);
    // 37 frames are about 0.62 s. A phase that ran on would reach about 0.72 cycles, whereas a
    // pause of a whole second would land on the same phase and prove nothing.
    step(37);  // an uneven stretch: a sine that kept counting would be elsewhere
    EXPECT_EQ(s->i, phase);
    EXPECT_EQ(tf()->localPosition().x, x);
    s->setEnabled(true);
    step(6);  // 0.2 s of running in all: triangle at 0.2 cycles reads 0.8
    EXPECT_NEAR(s->i, 2 * kPi * 0.2f, 1e-4f);
    EXPECT_NEAR(tf()->localPosition().x, 0.8f, 1e-4f);
}

TEST_F(BhvSineTest, ScaleDrivesAllThreeAxesAndDoesNotTrackOutsideChanges) {
    node = eng::GameObject::create("Pulse");
    node->setActive(false);
    // Three different scales show that y and z lose their own values: all axes end up at the x
    // centre plus the wave.
    node->transform()->setLocalScale({2, 3, 4});
    auto* s = node->addComponent<BhvSine>();
    s->movement = Movement::scale;
    s->period = 1;
    s->_magnitude = 0.5f;
    node->setActive(true);
    EXPECT_EQ(s->initialValue, 2);  // the x scale is the centre
    step(15);
    eng::Vec3 sc = tf()->localScale();
    EXPECT_NEAR(sc.x, 2.5f, 1e-3f);
    EXPECT_EQ(sc.x, sc.y);
    EXPECT_EQ(sc.x, sc.z);
    // Half a cycle reads zero, so the result is the stored centre of 2. A centre that followed the
    // outside change would give something near 9 instead.
    tf()->setLocalScale({9, 9, 9});
    step(15);  // half a cycle on: back at the centre, the outside change forgotten
    EXPECT_NEAR(tf()->localScale().y, 2, 1e-3f);
}

TEST_F(BhvSineTest, PitchIsFoldedIntoPlusMinusNinety) {
    node = eng::GameObject::create("Pulse");
    node->setActive(false);
    node->transform()->setLocalEulerAngles({80, 0, 0});
    auto* s = node->addComponent<BhvSine>();
    s->movement = Movement::eulerX;
    s->period = 1;
    s->_magnitude = 30;
    node->setActive(true);
    step(15);  // 80 + 30 = 110, which is -70 once folded
    // deltaAngle compares angles modulo a full turn, so -70 and 290 count as the same pitch.
    EXPECT_NEAR(eng::deltaAngle(tf()->localEulerAngles().x, -70), 0, 1e-2f);
    EXPECT_NEAR(tf()->localEulerAngles().y, 0, 1e-2f);
}

TEST_F(BhvSineTest, YawFollowsAnOutsideTurnAcrossTheWrap) {
    make(Movement::eulerY, 1, 10);
    step(45);  // three quarters: -10, read back as 350
    EXPECT_NEAR(eng::deltaAngle(tf()->localEulerAngles().y, -10), 0, 1e-2f);
    // 350 + 90 is 440, or 80 after the wrap. With the wave at -10 that puts the centre at 90,
    // which is where the next quarter cycle must end.
    tf()->setLocalEulerAngles({0, tf()->localEulerAngles().y + 90, 0});
    step(15);  // back at the (moved) centre
    EXPECT_NEAR(eng::deltaAngle(tf()->localEulerAngles().y, 90), 0, 1e-2f);
}

TEST_F(BhvSineTest, OffsetSetsTheStartingPhaseAndSetPaseJumps) {
    node = eng::GameObject::create("Pulse");
    node->setActive(false);
    auto* s = node->addComponent<BhvSine>();
    s->movement = Movement::value;
    s->period = 4;
    // The offset is in seconds, like the period: 1 / 4 of a cycle gives a phase of pi / 2.
    s->periodOffset = 1;  // a quarter of the cycle
    node->setActive(true);
    EXPECT_NEAR(s->i, kPi / 2, 1e-5f);
    s->setPase(0.75f);
    EXPECT_NEAR(s->i, 3 * kPi / 2, 1e-5f);
    EXPECT_NEAR(s->GetValue(), -1, 1e-5f);
    // 2.25 cycles leave 0.25, the peak of the sine.
    s->setPase(2.25f);  // whole cycles drop out
    EXPECT_NEAR(s->GetValue(), 1, 1e-5f);
    EXPECT_EQ(tf()->localPosition().x, 0);  // `value` moves nothing
}

TEST_F(BhvSineTest, MagnitudeSpreadIsDrawnWithinItsRange) {
    BhvSine* s = make(Movement::value, 1, 1);
    s->magnitudeRandom = 0.5f;
    // The random part is only added on top: a base of 2 with a spread of 0.5 must land in 2 to
    // 2.5. The draw is repeated because one value could fall inside by luck, and magnitude() must
    // still return the base rather than the drawn value.
    for (int k = 0; k < 20; ++k) {
        s->setMagnitude(2);
        EXPECT_GE(s->mag, 2);
        EXPECT_LE(s->mag, 2.5f);
    }
    EXPECT_EQ(s->magnitude(), 2);
}

TEST_F(BhvSineTest, ZeroPeriodHoldsPhaseZeroWithoutNaN) {
    BhvSine* s = make(Movement::vertical, 0, 1, Wave::triangle);
    // make() has already activated the node, so Init() is called again to take in the new offset.
    // Turning 3 s into a phase would divide by the zero period, and the result must be 0 instead.
    s->periodOffset = 3;
    s->Init();
    step(10);
    EXPECT_EQ(s->i, 0);
    EXPECT_EQ(tf()->localPosition().y, 0);
    EXPECT_FALSE(std::isnan(s->GetValue()));
}

TEST_F(BhvSineTest, UnknownMovementIsLoggedAndMovesNothing) {
    BhvSine* s = make(Movement::vertical, 1, 1);
    // The node was at y = 0 when the sine was created, and no frame runs before the switch. The
    // centre is thus still 0 while the node stands at 5, and a sine that went on moving vertically
    // would show in the position.
    tf()->setLocalPosition({0, 5, 0});
    s->SetMovement(static_cast<Movement>(11));
    EXPECT_TRUE(eng::log::contains("Invalid sin movement type", eng::log::Level::Error));
    EXPECT_EQ(s->initialValue, 0);  // the old centre is kept
    step(20);
    EXPECT_EQ(tf()->localPosition(), (eng::Vec3{0, 5, 0}));
}

}  // namespace

namespace {

class BhvSineGroupTest : public cmtest::RuntimeTest {};

// With a period of 1, an interval of 0.25 s shifts each child by a quarter cycle. After 0.1 s
// child 1 is at 0.35 cycles and should stand at 2 x sin(126 degrees), about 1.62. The row stays
// inactive until the children, the extra sine and the group's fields are in place.
TEST_F(BhvSineGroupTest, ChildrenRunOneIntervalApartAsATravellingWave) {
    eng::GameObject* row = eng::GameObject::create("Row");
    row->setActive(false);
    for (int k = 0; k < 3; ++k) eng::GameObject::create("Dot")->transform()->setParent(row->transform(), false);
    // One child already carries a sine with other settings: it is taken over.
    auto* own = row->transform()->child(1)->gameObject()->addComponent<BhvSine>();
    own->movement = Movement::depth;
    own->period = 9;
    auto* group = row->addComponent<VornUtils::BhvSineGroup>();
    group->period = 1;
    group->intervalTime = 0.25f;
    group->magnitude = 2;
    row->setActive(true);
    for (int k = 0; k < 3; ++k) {
        const size_t sines = row->transform()->child(k)->gameObject()->getComponents<BhvSine>().size();
        EXPECT_EQ(sines, 1u) << k;
    }
    step(6);  // 0.1 s
    for (int k = 0; k < 3; ++k) {
        eng::Transform* c = row->transform()->child(k);
        EXPECT_NEAR(c->localPosition().y, 2 * std::sin(2 * kPi * (0.1f + 0.25f * k)), 1e-3f) << k;
        // Child 1 was set to move in depth; a z of 0 shows that the group's movement replaced that
        // setting.
        EXPECT_EQ(c->localPosition().z, 0) << k;
    }
}

}  // namespace
