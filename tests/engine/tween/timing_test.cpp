/*
 * Checks on which frame tweens start, move and end, and how delay, pause, time scale and early
 * completion shift that. Tests step to the frame just before an expected event, verify that it has
 * not happened, then step once more, so being a frame early or late fails. Callbacks record the
 * frame number or count their runs for the later comparison.
 */
#include <vector>

#include "engine/time/time.h"
#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

class TweenTiming : public cmtest::TweenTest {};

struct Case {
    float duration;
    double dt;
    // This is duration / dt, such as 0.3 / 0.02 = 15. Rounding makes it delicate: 0.1f is slightly
    // more than 0.1, so comparing it as a double with six steps of 1/60 could end the tween a
    // frame late.
    int frames;  // frame on which the tween must end
};

TEST_F(TweenTiming, EndsExactlyOnTheFrameItsTimeHasPassedWithTheExactEndValue) {
    const Case cases[] = {{0.4f, 1.0 / 60, 24}, {0.1f, 1.0 / 60, 6}, {1.0f, 1.0 / 60, 60}, {0.5f, 1.0 / 30, 15},
                          {0.3f, 0.02, 15},     {2.5f, 0.05, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.dt);
        resetAll();
        Transform* t = makeObject("mover", {0.1f, 0.2f, 0.3f});
        // These values have no exact binary form, so adding a scaled difference to the start could
        // miss them in the last bit. The equality below needs the end value itself.
        const Vec3 end{1.7f, -2.3f, 3.9f};
        int completed = 0;
        Tween tw = moveLocal(t, end, c.duration).onComplete([&] { ++completed; });
        step(c.frames - 1, c.dt);
        EXPECT_TRUE(tw.isActive());
        EXPECT_NE(t->localPosition(), end);
        EXPECT_EQ(completed, 0);
        step(1, c.dt);
        EXPECT_FALSE(tw.isActive());
        EXPECT_EQ(t->localPosition(), end);
        EXPECT_EQ(completed, 1);
        // Frames after the end must neither run the callback again nor move the object.
        step(5, c.dt);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(t->localPosition(), end);
    }
}

// Creates a 0.1 s tween from inside the frame: in onUpdate or in onLateUpdate
// (after the tween system has run that frame).
class Spawner : public Component {
public:
    bool late = false;
    // The default -1 matches no counted frame, so nothing is created until a test sets this.
    int spawnFrame = -1;
    long long createdAt = -1, completedAt = -1;
    std::vector<float> elapsedSeen;
    // Kept as a member because the update callback reads its elapsed time. The callbacks also hold
    // this component's address, so it has to outlive the tween.
    Tween tween;
    void onUpdate() override {
        if (!late) spawn();
    }
    void onLateUpdate() override {
        if (late) spawn();
    }
    void spawn() {
        // The hooks call this every frame; the guard lets one frame through, so a single tween is
        // created.
        if (Time::frameCount() != spawnFrame) return;
        createdAt = Time::frameCount();
        tween = callAfter(0.1f, [this] { completedAt = Time::frameCount(); }).onUpdate([this] {
            elapsedSeen.push_back(tween.elapsed());
        });
    }
};

TEST_F(TweenTiming, TweensCreatedDuringAFrameCountFromThatFramesTime) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "created in onLateUpdate" : "created in onUpdate");
        resetAll();
        auto* s = GameObject::create("spawner")->addComponent<Spawner>();
        s->late = late;
        s->spawnFrame = 3;
        step(12);
        EXPECT_EQ(s->createdAt, 3);
        // 0.1 s is 6 frames, so both runs end on frame 9, whichever hook created the tween. The
        // count is 3 in both because the reset restarts the frame numbering.
        EXPECT_EQ(s->completedAt, 3 + 6);
        ASSERT_FALSE(s->elapsedSeen.empty());
        // The first update that moves it is the next frame's, one frame in.
        float first = s->elapsedSeen.front();
        // After onLateUpdate the tween system has already run, so the first update seen is one
        // frame in. From onUpdate the tween is still updated in its own creation frame, with no
        // time passed.
        if (late) {
            EXPECT_NEAR(first, 1.0f / 60, 1e-6f);
        } else {
            EXPECT_EQ(first, 0.0f);
        }
    }
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValueWhenItStarts) {
    Transform* t = makeObject("delayed", {0, 0, 0});
    long long startedAt = -1, completedAt = -1;
    moveLocal(t, {1, 0, 0}, 0.2f)
        .ease(Ease::Linear)
        .delay(0.1f)
        .onStart([&] { startedAt = Time::frameCount(); })
        .onComplete([&] { completedAt = Time::frameCount(); });
    step(3);
    EXPECT_EQ(t->localPosition(), Vec3(0, 0, 0));
    // Moved by someone else during the delay: the tween starts from there.
    t->setLocalPosition({0.5f, 0, 0});
    // The delay of 6 frames is used up exactly here: the tween starts, but has no time of its own
    // yet and leaves the position at 0.5.
    step(3);
    EXPECT_EQ(startedAt, 6);
    EXPECT_EQ(t->localPosition(), Vec3(0.5f, 0, 0));
    step(6);
    // Halfway from 0.5 to 1 is 0.75; a start value read at creation would give 0.5 instead.
    EXPECT_NEAR(t->localPosition().x, 0.75f, 1e-5f);
    step(6);
    EXPECT_EQ(completedAt, 18);
    EXPECT_EQ(t->localPosition(), Vec3(1, 0, 0));
}

TEST_F(TweenTiming, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesHold) {
    float scaled = 0, unscaledValue = 0;
    int scaledDone = 0, unscaledDone = 0;
    tweenFloat(0, 1, 0.5f, [&](float v) { scaled = v; }).onComplete([&] { ++scaledDone; });
    tweenFloat(0, 1, 0.5f, [&](float v) { unscaledValue = v; }).unscaled().onComplete([&] { ++unscaledDone; });
    // Set after both tweens exist, so the scale has to be applied as frames pass and not fixed at
    // creation.
    Time::setTimeScale(0);
    step(29);
    EXPECT_EQ(unscaledDone, 0);
    step(1);
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_EQ(unscaledValue, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledDone, 0);
    // Half speed: the scaled one needs 60 more frames.
    Time::setTimeScale(0.5f);
    step(59);
    EXPECT_EQ(scaledDone, 0);
    step(1);
    EXPECT_EQ(scaledDone, 1);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTiming, PauseHoldsTheTweenAndPlayResumesWhereItWas) {
    float v = 0;
    int done = 0;
    Tween tw = tweenFloat(0, 1, 0.2f, [&](float x) { v = x; }).ease(Ease::Linear).onComplete([&] { ++done; });
    step(6);
    tw.pause();
    EXPECT_TRUE(tw.isActive());
    EXPECT_FALSE(tw.isPlaying());
    float held = v;
    step(10);
    EXPECT_EQ(v, held);
    // Six frames ran before the pause and the ten paused ones add nothing, which leaves exactly
    // six of the twelve to play.
    EXPECT_NEAR(tw.elapsed(), 0.1f, 1e-5f);
    tw.play();
    EXPECT_TRUE(tw.isPlaying());
    step(5);
    EXPECT_EQ(done, 0);
    step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTiming, ElapsedAndDurationReportTheTimeline) {
    Tween tw = callAfter(0.5f, nullptr).delay(0.25f).loops(2);
    // Duration covers a single play, without the delay or the second loop.
    EXPECT_FLOAT_EQ(tw.duration(), 0.5f);
    step(framesFor(0.25));
    EXPECT_NEAR(tw.elapsed(), 0.0f, 1e-5f);
    step(framesFor(0.6));
    // Elapsed time leaves out the 0.25 s delay but runs on across loops, so 0.6 exceeds the 0.5 s
    // of one play.
    EXPECT_NEAR(tw.elapsed(), 0.6f, 1e-5f);
}

TEST_F(TweenTiming, CompletionRunsExactlyOnceHoweverTheEndIsReached) {
    int done = 0;
    // Declared before the assignment because the callback captures it by reference and uses it to
    // call back into the same tween.
    Tween tw;
    tw = tweenFloat(0, 1, 0.1f, [](float) {}).onComplete([&] {
        ++done;
        tw.complete();  // re-entrant: ignored
    });
    tw.complete();
    EXPECT_EQ(done, 1);
    // Runs past the 6 frames the tween would have taken, so a completion still pending from the
    // normal timeline would show up.
    step(10);
    tw.complete();
    tw.kill();
    EXPECT_EQ(done, 1);

    int done2 = 0, killed2 = 0;
    Tween natural = tweenFloat(0, 1, 0.1f, [](float) {}).onComplete([&] { ++done2; }).onKill([&] { ++killed2; });
    step(20);
    natural.complete();
    natural.kill();
    EXPECT_EQ(done2, 1);
    // Reaching the end is not a kill, and killing a finished tween does nothing, so onKill stays
    // silent.
    EXPECT_EQ(killed2, 0);
}

}  // namespace
