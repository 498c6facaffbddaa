/*
 * Checks how running tweens are stopped, finished and queried from outside: by id, by target
 * object, all at once, or through a handle. Small probes record the last value and count the
 * completion and kill callbacks, which shows that the two ways of ending are kept apart. Further
 * tests destroy targets in mid-flight, throw from callbacks and use handles whose tween has
 * already ended. Durations are chosen against frames of 1/60 s, so 0.5 s is 30 steps.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tween_fixture.h"

using namespace eng;
using namespace eng::tween;

namespace {

class TweenControl : public cmtest::TweenTest {};

// The callbacks capture this, so a probe must stay where it is for as long as its tween can still
// run.
struct Probe {
    float value = 0;
    int completed = 0, killed = 0;
    Tween make(float duration = 0.5f) {
        return tweenFloat(0, 1, duration, [this](float v) { value = v; })
            .onComplete([this] { ++completed; })
            .onKill([this] { ++killed; });
    }
};

TEST_F(TweenControl, KillAndCompleteByIdTouchOnlyTheMatchingTweens) {
    Probe a, b, c, d;
    a.make().id("combonub");
    b.make().id("combonub");
    c.make().id(7);
    d.make().id("other");
    step(3);
    EXPECT_TRUE(isTweening("combonub"));
    // The return value is the number of tweens affected; two share this id.
    EXPECT_EQ(kill("combonub"), 2);
    EXPECT_FALSE(isTweening("combonub"));
    // Completing jumps to the end value and fires onComplete but not onKill, as the counts for c
    // show below.
    EXPECT_EQ(complete(7), 1);
    EXPECT_EQ(kill("7"), 0);  // text and number ids are distinct
    float aHeld = a.value;
    step(3);
    EXPECT_EQ(a.value, aHeld);
    EXPECT_EQ(a.killed, 1);
    EXPECT_EQ(a.completed, 0);
    EXPECT_EQ(b.killed, 1);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(c.killed, 0);
    EXPECT_EQ(d.killed + d.completed, 0);
    EXPECT_GT(d.value, aHeld);
    // Two were killed and one completed, which leaves only d.
    EXPECT_EQ(activeCount(), 1);
}

TEST_F(TweenControl, KillAndCompleteByTargetTouchOnlyThatObjectsTweens) {
    Transform* t1 = makeObject("one");
    Transform* t2 = makeObject("two");
    int done1 = 0, killed1 = 0, done2 = 0;
    moveLocal(t1, {1, 0, 0}, 0.5f).onComplete([&] { ++done1; }).onKill([&] { ++killed1; });
    scale(t1, 2, 0.5f).onKill([&] { ++killed1; });
    moveLocal(t2, {0, 1, 0}, 0.5f).onComplete([&] { ++done2; });
    float v = 0;
    // A plain setter tween knows no object, so the link to t2 has to be given explicitly; the move
    // and scale tweens get theirs from the transform they act on.
    tweenFloat(0, 1, 0.5f, [&](float x) { v = x; }).target(t2->gameObject());
    step(3);
    EXPECT_TRUE(isTweening(t1));
    // A transform and its game object name the same target: these tweens were made on the
    // transform and are killed through the object, and complete(t2) below does the reverse for the
    // setter tween.
    EXPECT_EQ(kill(t1->gameObject()), 2);
    EXPECT_FALSE(isTweening(t1));
    EXPECT_EQ(killed1, 2);
    EXPECT_EQ(done1, 0);
    EXPECT_EQ(complete(t2), 2);
    EXPECT_EQ(t2->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(done2, 1);
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(TweenControl, KillAllEndsEverythingAndCanCompleteInstead) {
    Probe a, b;
    a.make();
    b.make();
    EXPECT_EQ(killAll(true), 2);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(a.completed + b.completed, 2);
    Probe c;
    // Loops without end, so it has no final value to jump to and is simply killed.
    c.make().loops(-1);
    EXPECT_EQ(killAll(), 1);
    EXPECT_EQ(c.killed, 1);
    EXPECT_EQ(activeCount(), 0);
}

// Destroys another object from its onUpdate, before the tween system runs.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    int atFrame = 0, frame = 0;
    void onUpdate() override {
        // The count goes up before the comparison, so atFrame = 10 means the tenth update. The
        // default 0 is never matched.
        if (++frame == atFrame) destroy(victim);
    }
};

// Records its object's position as it is destroyed (at the end of the frame).
class PositionAtDestroy : public Component {
public:
    Vec3* out = nullptr;
    // Writes through out without a check, so out has to be set before the object is destroyed.
    void onDestroy() override { *out = transform()->localPosition(); }
};

TEST_F(TweenControl, ATweenWhoseTargetIsDestroyedEndsWithoutTouchingIt) {
    Transform* t = makeObject("doomed");
    Vec3 atDestroy{-1, -1, -1};
    t->gameObject()->addComponent<PositionAtDestroy>()->out = &atDestroy;
    int done = 0, killed = 0, setterCalls = 0, setterDone = 0;
    Tween mv = moveLocal(t, {5, 0, 0}, 0.5f).onComplete([&] { ++done; }).onKill([&] { ++killed; });
    // A setter tween reaching into the object, guarded by its target.
    tweenFloat(0, 1, 0.5f, [&](float) { ++setterCalls; }).target(t->gameObject()).onComplete([&] { ++setterDone; });
    auto* d = GameObject::create("destroyer")->addComponent<Destroyer>();
    d->victim = t->gameObject();
    d->atFrame = 10;
    step(9);
    Vec3 before = t->localPosition();
    int callsBefore = setterCalls;
    step(1);
    // In the tenth frame the object is marked before the tweens run but still exists until the
    // frame ends. An unchanged position shows that the tween already left it alone in that frame.
    EXPECT_EQ(atDestroy, before);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_FALSE(mv.isActive());
    // The kill callback has run once by now, and the check after 40 more frames makes sure that it
    // does not run again.
    EXPECT_EQ(killed, 1);
    step(40);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(setterDone, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(activeCount(), 0);
}

TEST_F(TweenControl, ASequenceItemWithADestroyedTargetStopsAndTheRestPlaysOn) {
    Transform* doomed = makeObject("doomed");
    Transform* keeper = makeObject("keeper");
    int done = 0;
    sequence()
        .append(moveLocal(doomed, {1, 0, 0}, 0.2f))
        .join(moveLocal(keeper, {2, 0, 0}, 0.2f))
        .append(moveLocal(doomed, {3, 0, 0}, 0.2f))
        .onComplete([&] { ++done; });
    // Six frames are halfway through the first 0.2 s step. The sequence lasts 0.4 s, or 24 frames,
    // so the 36 stepped in total are enough for the rest of it.
    step(6);
    destroy(doomed->gameObject());
    step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(keeper->localPosition(), Vec3(2, 0, 0));
}

TEST_F(TweenControl, ThrowingCallbacksAreLoggedAndOtherTweensCarryOn) {
    Probe good;
    good.make(0.2f);
    tweenFloat(0, 1, 0.2f, [](float) {}).id("boom").onUpdate([] { throw std::runtime_error("update broke"); });
    int setterCalls = 0;
    Tween badSetter = tweenFloat(0, 1, 0.2f, [&](float) {
                          ++setterCalls;
                          throw std::runtime_error("setter broke");
                      }).id(99);
    step(12);
    EXPECT_EQ(good.completed, 1);
    EXPECT_EQ(good.value, 1.0f);
    EXPECT_TRUE(log::contains("update broke", log::Level::Error));
    // The log entry identifies the tween by its id, with text ids in quotes and number ids after a
    // #.
    EXPECT_TRUE(log::contains("'boom'", log::Level::Error));
    // A failing setter ends its own tween instead of failing every frame.
    EXPECT_TRUE(log::contains("setter broke", log::Level::Error));
    EXPECT_TRUE(log::contains("#99", log::Level::Error));
    EXPECT_EQ(setterCalls, 1);
    EXPECT_FALSE(badSetter.isActive());
}

TEST_F(TweenControl, StaleAndEmptyHandlesAndBadInputAreHarmless) {
    Tween none;
    // A default handle refers to no tween, so the chained calls do nothing and keep returning a
    // handle that can be chained further.
    none.ease(Ease::OutBack).delay(1).loops(3).id("x").onComplete([] {}).kill();
    none.complete();
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(none.elapsed(), 0.0f);

    // A null transform is reported in the log, and the caller gets an inactive handle back.
    Tween moved = move(nullptr, {1, 1, 1}, 0.5f);
    EXPECT_FALSE(moved.isActive());
    EXPECT_TRUE(log::contains("no transform", log::Level::Error));

    Probe p;
    Tween tw = p.make(0.1f);
    step(10);
    EXPECT_FALSE(tw.isActive());
    // The slot may be reused by a new tween; the old handle must not reach it.
    Probe q;
    Tween fresh = q.make(0.5f);
    tw.kill();
    // If the stale handle reached the new tween, this callback would run when fresh completes in
    // the 30 frames below and fail the test.
    tw.onComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.isActive());
    step(30);
    EXPECT_EQ(q.completed, 1);
    EXPECT_EQ(q.killed, 0);

    Probe r;
    r.make(-1.0f);  // treated as 0: ends on the first frame
    step(1);
    EXPECT_EQ(r.completed, 1);
    EXPECT_EQ(r.value, 1.0f);
}

TEST_F(TweenControl, PausedTweensDoNotCountAsTweening) {
    Transform* t = makeObject("btn");
    Tween tw = punchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 1, 0).id("trans");
    EXPECT_TRUE(isTweening("trans"));
    EXPECT_TRUE(isTweening(t));
    tw.pause();
    EXPECT_FALSE(isTweening("trans"));
    tw.play();
    // 0.3 s is 18 frames. No frame passed during the pause, so the tween needs its full length
    // from here.
    step(18);
    EXPECT_FALSE(isTweening("trans"));
}

}  // namespace
