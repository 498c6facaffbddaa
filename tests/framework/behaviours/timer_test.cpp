/*
 * Checks the Timer state machine by feeding it hand-picked time steps and reading its state,
 * elapsed time, progress and finish signal. A timer is idle until StartTimer(), and Tick() then
 * moves it to Finished, from where a looping one starts over. OnFinished() holds for a single
 * tick, so callers have to read it between ticks. The last test needs the engine's clock and
 * therefore runs on the runtime fixture.
 */
#include "framework/behaviours/timer.h"

#include <cmath>
#include <vector>

#include "support/runtime_fixture.h"

using VornUtils::Timer;
using State = Timer::State;

namespace {

// The three vectors run in parallel, one entry per tick. The test loops over dts and indexes the
// other two without a check, so they must be at least as long.
struct TickCase {
    const char* name;
    float duration;
    bool loop;
    std::vector<float> dts;
    std::vector<bool> finished;  // OnFinished after each tick
    std::vector<State> states;
};

class TimerTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimerTicks, ReportsTheFinishForExactlyOneTick) {
    const TickCase& c = GetParam();
    Timer t;
    t.StartTimer(c.duration, c.loop);
    for (size_t i = 0; i < c.dts.size(); ++i) {
        t.Tick(c.dts[i]);
        EXPECT_EQ(t.OnFinished(), c.finished[i]) << c.name << " tick " << i;
        EXPECT_EQ(t.state, c.states[i]) << c.name << " tick " << i;
    }
}

// In "once", 0.5 + 0.5 equals the duration, and reaching it is enough to finish. In "loop", 0.6 +
// 0.6 = 1.2 finishes on tick 2. Tick 3 only restarts: if its 0.6 counted, tick 4 would already
// reach 1.2, but the finish comes on tick 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTicks,
    ::testing::Values(
        TickCase{"once", 1, false, {0.5f, 0.5f, 0.5f}, {false, true, false},
                 {State::Running, State::Finished, State::Finished}},
        // Restarts on the tick after the finishing one, then counts a full cycle again.
        TickCase{"loop",
                 1,
                 true,
                 {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},
                 {false, true, false, false, true},
                 {State::Running, State::Finished, State::Running, State::Running, State::Finished}},
        TickCase{"overshoot", 0.25f, false, {1.0f, 1.0f}, {true, false}, {State::Finished, State::Finished}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timer, PausedTicksAreIgnored) {
    Timer t;
    t.StartTimer(1, false);
    t.paused = true;
    // A step of 5 would finish a timer of length 1 at once, so an elapsed time of 0 shows that the
    // whole step was dropped.
    t.Tick(5);
    EXPECT_EQ(t.ElapseTime(), 0);
    EXPECT_TRUE(t.IsRunning());
    t.paused = false;
    t.Tick(1);
    EXPECT_TRUE(t.OnFinished());
}

TEST(Timer, ElapsedGrowsWhileIdleOrFinishedAndProgressIsClamped) {
    Timer t(2, false);
    // The constructor sets the duration without starting. Time still adds up while idle, and
    // progress is 0.5 / 2 = 0.25.
    t.Tick(0.5f);
    EXPECT_EQ(t.state, State::Idle);
    EXPECT_FLOAT_EQ(t.ElapseTime(), 0.5f);
    EXPECT_FLOAT_EQ(t.progress(), 0.25f);
    t.StartTimer(1, false);
    t.Tick(3);
    t.Tick(3);
    EXPECT_FLOAT_EQ(t.ElapseTime(), 6);
    EXPECT_EQ(t.progress(), 1);
    // Elapsed time can be set by hand, even below zero. Progress is then held at 0, just as 6 / 1
    // was held at 1.
    t.ElapseTime(-1);
    EXPECT_EQ(t.progress(), 0);
}

TEST(Timer, ProgressIsNeverNaN) {
    Timer t(0, false);
    // With a duration of 0, the division would be 0 / 0. Progress counts as complete instead.
    EXPECT_EQ(t.progress(), 1);
    t.duration = -1;
    t.ElapseTime(NAN);
    EXPECT_FALSE(std::isnan(t.progress()));
    t.duration = 1;
    // Elapsed time is still NaN here while the duration is valid again, and progress falls back to
    // 0.
    EXPECT_EQ(t.progress(), 0);
}

TEST(Timer, ALoopWithoutDurationIsRefused) {
    // This test has no fixture, so it empties the captured log itself before looking for the
    // error.
    eng::log::clearCaptured();
    for (float d : {0.0f, -1.0f}) {
        Timer t;
        t.StartTimer(d, true);
        EXPECT_EQ(t.state, State::Idle) << d;
        for (int i = 0; i < 4; ++i) {
            t.Tick(0.1f);
            EXPECT_FALSE(t.OnFinished()) << d;
        }
    }
    EXPECT_TRUE(eng::log::contains("looping timer needs a duration above 0", eng::log::Level::Error));
    // A zero-length one-shot is fine: it finishes once.
    Timer once;
    once.StartTimer(0, false);
    once.Tick(0.1f);
    EXPECT_TRUE(once.OnFinished());
    once.Tick(0.1f);
    EXPECT_FALSE(once.OnFinished());
}

TEST(Timer, ALoopMadeEndlessByHandStopsWithAnError) {
    Timer t;
    t.StartTimer(1, true);
    t.Tick(1);
    ASSERT_TRUE(t.OnFinished());
    // The duration is checked again at the restart, not only in StartTimer(). The next tick would
    // begin a new cycle of length 0, so the timer goes idle and logs the error.
    t.duration = 0;
    t.Tick(0.1f);
    EXPECT_EQ(t.state, State::Idle);
    t.Tick(0.1f);
    EXPECT_FALSE(t.OnFinished());
    EXPECT_TRUE(eng::log::contains("looping timer needs a duration above 0", eng::log::Level::Error));
}

class TimerFrameTime : public cmtest::RuntimeTest {};

TEST_F(TimerFrameTime, MinusOneTakesTheFramesGameTime) {
    eng::Time::setTimeScale(0.5f);
    step(1, 0.1);
    Timer t;
    t.StartTimer(1, false);
    // -1 stands for the frame's scaled time, 0.1 * 0.5 = 0.05. The explicit 0.25 that follows is
    // added unscaled, giving 0.3.
    t.Tick(-1);
    EXPECT_NEAR(t.ElapseTime(), 0.05f, 1e-6);
    t.Tick(0.25f);
    EXPECT_NEAR(t.ElapseTime(), 0.3f, 1e-6);
}

}  // namespace
