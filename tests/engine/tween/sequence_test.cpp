#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/time.h"
#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

class TweenSequences : public cmtest::TweenTest {
protected:
    std::map<std::string, long long> startFrame;
    Callback markStart(const std::string& name) {
        return [this, name] { startFrame[name] = Time::frameCount(); };
    }
};

// A launcher presentation: two moves one after the other, a full turn from 0 s,
// a scale back from 0.1 s and a punch from 0.38 s; stepped at 0.02 s frames.
TEST_F(TweenSequences, InsertAndAppendOffsetsAndTheEndOfTheWholeSequence) {
    const double dt = 0.02;
    Transform* t = makeObject("cube", {0, 0, -3});
    t->setLocalScale({0.7f, 0.7f, 0.7f});
    const Vec3 centre{0, 1, 0}, hold{0, 0.5f, 1};
    long long completedAt = -1;
    TweenSequence seq = sequence();
    seq.append(move(t, centre, 0.2f).onStart(markStart("move1")))
        .append(move(t, hold, 0.2f).onStart(markStart("move2")))
        .insert(0, rotateLocal(t, {360, 0, 0}, 0.4f, RotateMode::FullCircle).onStart(markStart("turn")))
        .insert(0.1f, scale(t, 1.0f, 0.2f).onStart(markStart("scale")))
        .insert(0.38f, punchScale(t, {0.2f, -0.3f, 0.4f}, 0.2f, 3, 1).onStart(markStart("punch")))
        .ease(Ease::Linear)
        .onComplete([&] { completedAt = Time::frameCount(); });
    EXPECT_NEAR(seq.duration(), 0.58f, 1e-5f);

    step(5, dt);  // 0.1 s
    EXPECT_EQ(t->localScale(), Vec3(0.7f, 0.7f, 0.7f));
    step(5, dt);  // 0.2 s: the first move is over, the second has not moved yet
    EXPECT_EQ(t->position(), centre);
    // Out-quad at half time: three quarters of the turn.
    EXPECT_TRUE(cmtest::sameRotation(t->localRotation(), Quat::euler(270, 0, 0)));
    step(18, dt);  // 0.56 s
    EXPECT_EQ(completedAt, -1);
    step(1, dt);  // 0.58 s
    EXPECT_EQ(completedAt, 29);
    EXPECT_EQ(t->position(), hold);
    EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(cmtest::sameRotation(t->localRotation(), Quat::identity()));

    const std::map<std::string, long long> expected = {
        {"move1", 1}, {"turn", 1}, {"scale", 5}, {"move2", 10}, {"punch", 19}};
    // Frame 1 covers 0..0.02 s: items placed at 0 start on the first frame.
    EXPECT_EQ(startFrame, expected);
}

TEST_F(TweenSequences, JoinIntervalAndCallbacksLandWhereTheyArePlaced) {
    const double dt = 0.05;
    std::map<std::string, long long> at;
    auto mark = [&](const std::string& n) { return [&at, n] { at[n] = Time::frameCount(); }; };
    long long completedAt = -1;
    sequence()
        .append(callAfter(0.3f, nullptr).onStart(mark("a")))
        .join(callAfter(0.1f, nullptr).onStart(mark("b")))  // with a, not after it
        .append(callAfter(0.2f, nullptr).onStart(mark("c")))  // after a (the longer one)
        .appendInterval(0.2f)
        .appendCallback(mark("after interval"))  // 0.7 s
        .insertCallback(0.15f, mark("inserted"))
        .insert(0.6f, callAfter(0.25f, nullptr).onStart(mark("late")))  // ends at 0.85 s
        .onComplete([&] { completedAt = Time::frameCount(); });
    step(20, dt);
    const std::map<std::string, long long> expected = {
        {"a", 1}, {"b", 1}, {"inserted", 3}, {"c", 6}, {"late", 12}, {"after interval", 14}};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(completedAt, 17);
}

TEST_F(TweenSequences, AnItemIsDrivenByItsSequenceNotOnItsOwn) {
    float v = -1;
    Tween item = tweenFloat(0, 1, 0.2f, [&](float x) { v = x; }).ease(Ease::Linear);
    TweenSequence seq = sequence();
    seq.appendInterval(0.5f).append(item);
    step(framesFor(0.4));
    EXPECT_EQ(v, -1.0f);
    // Control of an item belongs to the sequence.
    item.kill();
    EXPECT_TRUE(log::contains("driven by its sequence", log::Level::Warning));
    step(framesFor(0.2));
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    step(framesFor(0.1));
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(item.isActive());
}

TEST_F(TweenSequences, RestartLoopsReplayFromTheStartValuesAndRunCallbacksEachPlay) {
    Transform* t = makeObject("looper", {0, 0, 0});
    int callbacks = 0, done = 0;
    sequence()
        .appendInterval(0.1f)
        .append(moveLocalX(t, 1, 0.1f).ease(Ease::Linear))
        .append(moveLocalX(t, 2, 0.1f).ease(Ease::Linear))
        .appendCallback([&] { ++callbacks; })
        .loops(2)
        .onComplete([&] { ++done; });
    step(framesFor(0.35));  // second play, still in the opening interval
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(callbacks, 1);
    step(framesFor(0.1));  // half way through the first move again
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    step(framesFor(0.15));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(t->localPosition().x, 2.0f);
}

TEST_F(TweenSequences, YoyoLoopsPlayBackwardToTheOriginalStart) {
    Transform* t = makeObject("pendulum", {0, 0, 0});
    int atStart = 0, atEnd = 0;
    sequence()
        .appendCallback([&] { ++atStart; })
        .append(moveLocalX(t, 1, 0.1f).ease(Ease::Linear))
        .append(moveLocalX(t, 2, 0.1f).ease(Ease::Linear))
        .appendCallback([&] { ++atEnd; })
        .loops(2, LoopType::Yoyo);
    step(framesFor(0.25));  // back through the second move
    EXPECT_NEAR(t->localPosition().x, 1.5f, 1e-4f);
    step(framesFor(0.15));
    EXPECT_EQ(t->localPosition().x, 0.0f);
    // Each boundary callback runs once per pass over it, never twice at a turn.
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
}

TEST_F(TweenSequences, SequencesNestAndPlayOnTheOuterTimeline) {
    Transform* t = makeObject("nested", {0, 0, 0});
    TweenSequence inner = sequence();
    inner.append(moveLocalY(t, 1, 0.1f).ease(Ease::Linear)).append(moveLocalY(t, 3, 0.1f).ease(Ease::Linear));
    long long innerDone = -1, outerDone = -1;
    inner.onComplete([&] { innerDone = Time::frameCount(); });
    sequence()
        .append(moveLocalX(t, 1, 0.1f).ease(Ease::Linear))
        .append(inner)
        .onComplete([&] { outerDone = Time::frameCount(); });
    step(framesFor(0.15));
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
    step(framesFor(0.15));
    EXPECT_EQ(innerDone, 18);
    EXPECT_EQ(outerDone, 18);
    EXPECT_EQ(t->localPosition(), Vec3(1, 3, 0));
}

TEST_F(TweenSequences, ItemsCannotBeAddedOnceTheSequenceHasStarted) {
    TweenSequence seq = sequence();
    seq.appendInterval(1);
    step(1);
    float v = -1;
    seq.append(tweenFloat(0, 1, 0.1f, [&](float x) { v = x; }));
    EXPECT_TRUE(log::contains("already started", log::Level::Warning));
    // Refused, the tween plays on its own.
    step(framesFor(0.1));
    EXPECT_EQ(v, 1.0f);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
}

TEST_F(TweenSequences, AnEmptySequenceCompletesOnItsFirstFrame) {
    int done = 0;
    sequence().onComplete([&] { ++done; });
    step(1);
    EXPECT_EQ(done, 1);
}

}  // namespace
