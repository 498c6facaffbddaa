/*
 * Checks which value a repeated tween shows on a given frame, when its completion callback runs,
 * and how an endless one can be ended. Each test starts a tween, steps whole frames of 1/60 s and
 * compares the value last written.
 */
#include <vector>

#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

class TweenLoops : public cmtest::TweenTest {};

struct LoopCase {
    LoopType type;
    int count;
    // Frames count from the start of the tween and must rise, because the test steps by the
    // difference between neighbours.
    std::vector<std::pair<int, float>> samples;  // (frame, value) of a linear 0 -> 1 over 0.5 s
    float end;
};

TEST_F(TweenLoops, EachLoopTypeVisitsAndEndsOnTheRightValues) {
    // In Yoyo x2, frame 59 is 29 frames into the return play: 1 - 29/30 = 1/30. In Incremental,
    // frame 45 is one whole play plus half of the next: 1.5.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {{15, 0.5f}, {45, 0.5f}, {59, 29.0f / 30}}, 1.0f},
        {LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {59, 1.0f / 30}}, 0.0f},
        {LoopType::Yoyo, 3, {{45, 0.5f}, {75, 0.5f}}, 1.0f},
        {LoopType::Incremental, 3, {{15, 0.5f}, {45, 1.5f}, {75, 2.5f}}, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " x" << c.count);
        resetAll();
        float v = -1;
        int done = 0;
        tweenFloat(0, 1, 0.5f, [&](float x) { v = x; })
            .ease(Ease::Linear)
            .loops(c.count, c.type)
            .onComplete([&] { ++done; });
        int frame = 0;
        for (auto [at, expected] : c.samples) {
            step(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-4f) << "frame " << at;
        }
        // One play of 0.5 s is 30 frames. Stopping one frame short proves that completion waits
        // for the last play and is not early.
        int last = 30 * c.count;
        step(last - 1 - frame);
        EXPECT_EQ(done, 0);
        step(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(v, c.end);
    }
}

TEST_F(TweenLoops, IncrementalMovesKeepGoingFromWhereTheLastPlayEnded) {
    Transform* t = makeObject("stepper", {1, 0, 0});
    moveLocal(t, {2, 1, 0}, 0.25f).loops(4, LoopType::Incremental);
    step(framesFor(1.0));
    // Each play adds the first play's difference, (1, 1, 0), so four plays take (1, 0, 0) to (5,
    // 4, 0).
    EXPECT_EQ(t->localPosition(), Vec3(5, 4, 0));
}

TEST_F(TweenLoops, EndlessLoopsNeverCompleteAndKillEndsThem) {
    int done = 0, killed = 0;
    float v = 0;
    Tween tw = tweenFloat(0, 1, 0.1f, [&](float x) { v = x; })
                   .loops(-1, LoopType::Yoyo)
                   .onComplete([&] { ++done; })
                   .onKill([&] { ++killed; });
    step(600);
    EXPECT_TRUE(tw.isActive());
    EXPECT_EQ(done, 0);
    tw.kill();
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(done, 0);
    // Killing leaves the value where it was, and later frames must not write it again.
    float held = v;
    step(3);
    EXPECT_EQ(v, held);
}

TEST_F(TweenLoops, CompletingAnEndlessTweenLandsOnItsEndValue) {
    float v = 0;
    int done = 0;
    Tween tw = tweenFloat(0, 1, 0.1f, [&](float x) { v = x; }).loops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
    // A play lasts 6 frames, so frame 9 is halfway back. With no last play to jump to, completing
    // settles on the tween's end value, not on the start it was heading for.
    step(9);  // on the way back
    tw.complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
