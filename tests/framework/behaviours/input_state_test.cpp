#include "framework/behaviours/input_state.h"

#include <vector>

#include "support/runtime_fixture.h"

using VornUtils::InputState;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Frame {
    bool pressed, released, tap, holdReleased, holding;
};

// Presses for `pressFrames` frames from frame 1, then releases; records each frame.
std::vector<Frame> run(InputState& s, int pressFrames, int totalFrames) {
    std::vector<Frame> out;
    for (int f = 0; f < totalFrames; ++f) {
        bool down = f >= 1 && f < 1 + pressFrames;
        s.Tick(down, kDt);
        out.push_back({s.OnPressed, s.OnReleased, s.OnTap(), s.OnHoldReleased(), s.IsHolding()});
    }
    return out;
}

int firstHolding(const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].holding) return static_cast<int>(i);
    return -1;
}

TEST(InputState, AShortPressIsATap) {
    InputState s(0.2f, 0);
    auto frames = run(s, 6, 10);  // 0.1 s
    EXPECT_TRUE(frames[1].pressed);
    EXPECT_TRUE(frames[7].released);
    EXPECT_TRUE(frames[7].tap);
    EXPECT_FALSE(frames[7].holdReleased);
    // Never held while pressed (the release frame itself sits in the extension).
    EXPECT_EQ(firstHolding(frames), 7);
    for (size_t i = 0; i < frames.size(); ++i)
        if (i != 7) {
            EXPECT_FALSE(frames[i].tap || frames[i].released) << i;
        }
}

TEST(InputState, ALongPressHoldsFromTheEndOfTheDelay) {
    InputState s(0.2f, 0);
    auto frames = run(s, 30, 34);  // 0.5 s
    // Pressed at frame 1; 0.2 s later is frame 13 (float sums may land one frame late).
    int hold = firstHolding(frames);
    EXPECT_GE(hold, 12);
    EXPECT_LE(hold, 14);
    for (int f = hold; f <= 30; ++f) EXPECT_TRUE(frames[f].holding) << f;
    EXPECT_TRUE(frames[31].released);
    EXPECT_TRUE(frames[31].holdReleased);
    EXPECT_FALSE(frames[31].tap);
    EXPECT_FALSE(frames[32].holding);
    // The delay timer keeps counting after it finished: 32 ticks since the press.
    EXPECT_NEAR(s.HoldingTime(), 32 * kDt - 0.2f, 1e-4);
}

TEST(InputState, HoldingLastsForTheExtensionAfterARelease) {
    InputState s(0.2f, 0.1f);
    auto frames = run(s, 3, 20);  // a tap, released at frame 4
    EXPECT_TRUE(frames[4].tap);
    // Extension of 0.1 s: holding on frames 4..9 or 10, then not.
    EXPECT_TRUE(frames[4].holding);
    EXPECT_TRUE(frames[9].holding);
    EXPECT_FALSE(frames[11].holding);
    EXPECT_FALSE(frames[3].holding);  // still inside the delay
}

class InputStateFrameTime : public cmtest::RuntimeTest {};

TEST_F(InputStateFrameTime, UsesTheGivenTimeOrTheFrameTimeForMinusOne) {
    InputState given(0.2f, 0);
    InputState frame(0.2f, 0);
    eng::Time::setTimeScale(0.5f);
    step(1, 0.1);  // frame game time 0.05
    given.Tick(true, 0.3f);
    frame.Tick(true, -1);
    given.Tick(true, 0.3f);
    frame.Tick(true, -1);
    EXPECT_TRUE(given.IsHolding());
    EXPECT_FALSE(frame.IsHolding());
    EXPECT_NEAR(frame.HoldingTime(), 0.05f - 0.2f, 1e-6);
}

}  // namespace
