/*
 * Drives a repeating timer with simulated time and checks when its callbacks fire. A start takes
 * an interval, a cycle count where 0 means endless, and a random spread; it can also come after a
 * delay or at creation from the target fields. The fixture records the game time of every firing,
 * so tests can check both number and moment. Refused intervals are run through one parameterised
 * test that expects a logged error and a stopped timer.
 */
#include "framework/behaviours/bhv_timer.h"

#include <cmath>
#include <vector>

#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using VornUtils::BhvTimer;

namespace {

class BhvTimerTest : public cmtest::RuntimeTest {
protected:
    BhvTimer* make(bool activeAtStart = false) {
        eng::GameObject* go = eng::GameObject::create("Clock");
        go->setActive(false);
        auto* t = go->addComponent<BhvTimer>();
        t->activeAtStart = activeAtStart;
        // The callback captures the fixture, so firings from any timer made here land in the same
        // list.
        t->OnTimeEvents.push_back([this] { fired.push_back(eng::Time::time()); });
        go->setActive(true);
        return t;
    }
    std::vector<double> fired;
};

TEST_F(BhvTimerTest, ThreeCyclesThenStops) {
    BhvTimer* t = make();
    t->StartTimer(0.5f, 3, 0);
    // Three seconds would hold six cycles, so exactly three firings prove the stop. Each cycle may
    // end up to a frame late, which is why the last check has the wider tolerance.
    stepSeconds(3);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 0.5, 0.02);
    EXPECT_NEAR(fired[2], 1.5, 0.05);
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(t->loopTime, 3);
}

TEST_F(BhvTimerTest, StartsAtCreationWithTheTemplateTarget) {
    // make() is not used because it switches activeAtStart off, and this test relies on the start
    // at activation.
    eng::GameObject* go = eng::GameObject::create("Clock");
    go->setActive(false);
    auto* t = go->addComponent<BhvTimer>();
    t->targetTime = 0.25f;
    t->targetLoop = 0;
    go->setActive(true);
    EXPECT_TRUE(t->isRunning());
    int count = 0;
    t->OnTimeEvents.push_back([&] { ++count; });
    // 0.125 and 0.25 are exact in binary, so no rounding can shift a firing: 2 / 0.25 gives 8.
    step(16, 0.125);  // 2 s in steps that add up exactly
    EXPECT_EQ(count, 8);  // endless
    EXPECT_TRUE(t->isRunning());
}

TEST_F(BhvTimerTest, DelayedStartRunsOneCycleAfterTheDelay) {
    BhvTimer* t = make();
    t->DelayStartTimer(1, 0.5f);
    EXPECT_FALSE(t->isRunning());
    stepSeconds(0.9);
    EXPECT_FALSE(t->isRunning());
    stepSeconds(0.2);
    EXPECT_TRUE(t->isRunning());
    stepSeconds(2);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.5, 0.04);
    EXPECT_FALSE(t->isRunning());
}

TEST_F(BhvTimerTest, ASecondDelayedStartReplacesThePendingOne) {
    BhvTimer* t = make();
    // Had this start stayed pending, the timer would be running at the 0.5 s check with a target
    // of 5.
    t->DelayStartTimer(0.2f, 5);
    t->DelayStartTimer(1, 0.5f);
    stepSeconds(0.5);
    EXPECT_FALSE(t->isRunning());
    stepSeconds(1.2);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.5, 0.04);
    EXPECT_EQ(t->targetTime, 0.5f);
}

TEST_F(BhvTimerTest, NegativeDelayStartsAtOnceAndStopCancelsAPendingStart) {
    BhvTimer* t = make();
    t->DelayStartTimer(-3, 0.5f);
    EXPECT_TRUE(t->isRunning());
    // No frame passes between these calls, so the stop has to cancel both the cycle begun above
    // and the new pending start.
    t->DelayStartTimer(0.5f, 0.5f);
    t->StopTimer();
    stepSeconds(2);
    EXPECT_FALSE(t->isRunning());
    EXPECT_TRUE(fired.empty());
}

TEST_F(BhvTimerTest, SpreadKeepsEachNextCycleWithinBounds) {
    BhvTimer* t = make();
    // A cycle count of 0 keeps the timer going, which the wait below depends on: it steps until
    // another firing is recorded. endTime then already holds the length of the next cycle,
    // somewhere in 1 ± 0.3.
    t->StartTimer(1, 0, 0.3f);
    float lo = 10, hi = -10;
    for (int i = 0; i < 40; ++i) {
        size_t before = fired.size();
        while (fired.size() == before) step();
        lo = std::min(lo, t->endTime);
        hi = std::max(hi, t->endTime);
        EXPECT_GE(t->endTime, 0.7f - 1e-6f);
        EXPECT_LE(t->endTime, 1.3f + 1e-6f);
    }
    EXPECT_LT(lo, 0.9f);  // the spread is actually applied
    EXPECT_GT(hi, 1.1f);
}

// One way of asking for an invalid interval. The name becomes the test's suffix, so it must be
// unique and usable as an identifier; start is a plain function pointer, so its lambdas cannot
// capture anything.
struct Refusal {
    const char* name;
    void (*start)(BhvTimer*);
};

class BhvTimerRefusal : public BhvTimerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BhvTimerRefusal, AnIntervalOfZeroOrLessIsRefusedAndTheTimerStaysStopped) {
    BhvTimer* t = make();
    // Drops messages logged during setup, so the error checked below must come from the start
    // under test.
    eng::log::clearCaptured();
    GetParam().start(t);
    EXPECT_FALSE(t->isRunning());
    EXPECT_TRUE(eng::log::contains("must be above 0", eng::log::Level::Error));
    stepSeconds(1);
    EXPECT_TRUE(fired.empty());
    // Progress relative to an interval of zero could become 0 / 0, so it must stay a number.
    EXPECT_FALSE(std::isnan(t->GetProgress()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BhvTimerRefusal,
    ::testing::Values(Refusal{"StartZero", [](BhvTimer* t) { t->StartTimer(0, 0, 0); }},
                      Refusal{"StartNegative", [](BhvTimer* t) { t->StartTimer(-1, 3, 0); }},
                      Refusal{"DelayedZero", [](BhvTimer* t) { t->DelayStartTimer(0.1f, 0); }},
                      Refusal{"TemplateTarget",
                              [](BhvTimer* t) {
                                  // StartTimer() without arguments takes its interval from this
                                  // field.
                                  t->targetTime = 0;
                                  t->StartTimer();
                              }},
                      Refusal{"RunningThenRefused",
                              [](BhvTimer* t) {
                                  // A valid start goes first, so the refused one has a running
                                  // timer that it must bring to a stop.
                                  t->StartTimer(1, 0, 0);
                                  t->StartTimer(0, 0, 0);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BhvTimerTest, ATemplateTargetOfZeroAtCreationIsRefused) {
    eng::GameObject* go = eng::GameObject::create("Clock");
    go->setActive(false);
    auto* t = go->addComponent<BhvTimer>();
    t->targetTime = 0;
    go->setActive(true);
    EXPECT_FALSE(t->isRunning());
    EXPECT_TRUE(eng::log::contains("must be above 0", eng::log::Level::Error));
}

TEST_F(BhvTimerTest, CountsOnlyWhileEnabled) {
    BhvTimer* t = make();
    t->StartTimer(0.5f, 1, 0);
    stepSeconds(0.25);
    t->setEnabled(false);
    stepSeconds(1);
    EXPECT_TRUE(fired.empty());
    t->setEnabled(true);
    // 0.25 s before the pause and 0.3 s after it make 0.55 s, just past the interval. Counting the
    // disabled second would have fired the timer too early.
    stepSeconds(0.3);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_NEAR(t->GetProgress(), 0, 1e-6);
}

}  // namespace
