/*
 * Tests coroutines that run as sequences on behalf of an owner component. startSequence runs the
 * body up to its first suspension, and later frames resume it once its wait is over. Most bodies
 * write to a local log or counter, so the tests can tell how far they got after a given number of
 * 1/60 s steps. They also cover the ways a sequence ends: by finishing, by its handle, through its
 * owner being deactivated or destroyed, or by an exception.
 */
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "engine/sequence/sequence.h"
#include "engine/time/time.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

class Owner : public Component {};

class SequenceTest : public cmtest::RuntimeTest {
protected:
    // Creates the owner on first use and returns the same one afterwards, so the sequences of a
    // test share one object and stop together with it.
    Owner* owner() {
        if (!owner_) owner_ = GameObject::create("owner")->addComponent<Owner>();
        return owner_;
    }
    Owner* owner_ = nullptr;
};

// The coroutine keeps a reference to log across its suspension, so the caller's vector must
// outlive the sequence; seconds is copied into the coroutine's frame.
Sequence saveThenWait(std::vector<std::string>& log, double seconds) {
    log.push_back("saved");
    co_await wait(seconds);
    log.push_back("after");
}

TEST_F(SequenceTest, FirstSegmentRunsInsideStart) {
    std::vector<std::string> log;
    SequenceHandle h = startSequence(owner(), saveThenWait(log, 0.5));
    EXPECT_EQ(log, std::vector<std::string>{"saved"});
    EXPECT_TRUE(isRunning(h));
}

TEST_F(SequenceTest, WaitEndsOnTheFrameWhereTheTimeHasElapsed) {
    std::vector<std::string> log;
    step(3);  // start mid-run, not at time zero
    startSequence(owner(), saveThenWait(log, 0.4));
    // 23 frames are about 0.383 s, still short of 0.4.
    step(23);
    EXPECT_EQ(log.size(), 1u);
    step(1);  // 24 frames of 1/60 s = 0.4 s
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(runningSequenceCount(), 0);
}

TEST_F(SequenceTest, WaitsHonourTimeScaleUnlessUnscaled) {
    int scaled = 0, unscaled = 0;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is
    // kept in a named variable that outlasts the sequence.
    auto s1 = [&]() -> Sequence { co_await wait(0.5); ++scaled; };
    auto s2 = [&]() -> Sequence { co_await waitUnscaled(0.5); ++unscaled; };
    startSequence(owner(), s1());
    startSequence(owner(), s2());
    Time::setTimeScale(0.5f);
    // 30 frames are 0.5 s of unscaled time but only 0.25 s at half speed; the scaled wait needs
    // the second batch of 30.
    step(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    step(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SequenceTest, DeactivatingOrDestroyingTheOwnerStopsIt) {
    std::vector<std::string> log;
    startSequence(owner(), saveThenWait(log, 0.1));
    owner()->gameObject()->setActive(false);
    EXPECT_EQ(runningSequenceCount(), 0);
    // Turning the object on again does not revive the stopped sequence: 20 frames are well over
    // its 0.1 s, and "after" never appears.
    owner()->gameObject()->setActive(true);
    step(20);
    EXPECT_EQ(log.size(), 1u);

    startSequence(owner(), saveThenWait(log, 0.1));
    destroy(owner()->gameObject());
    step(20);
    EXPECT_EQ(log.size(), 2u);  // only the second "saved"
    EXPECT_EQ(runningSequenceCount(), 0);
}

TEST_F(SequenceTest, StopByHandleAndStartOnInactiveOwner) {
    std::vector<std::string> log;
    SequenceHandle h = startSequence(owner(), saveThenWait(log, 0.1));
    stopSequence(h);
    EXPECT_FALSE(isRunning(h));
    step(20);
    EXPECT_EQ(log.size(), 1u);
    owner()->gameObject()->setActive(false);
    // The handle comes back empty and the body is not entered, so the log still holds just the
    // "saved" from the first start.
    EXPECT_FALSE(startSequence(owner(), saveThenWait(log, 0.1)));
    EXPECT_EQ(log.size(), 1u);  // nothing ran
}

TEST_F(SequenceTest, FramesEndOfFrameConditionsAndNesting) {
    std::vector<std::string> log;
    bool flag = false;
    auto inner = [&]() -> Sequence {
        log.push_back("inner-1");
        co_await nextFrame();
        log.push_back("inner-2");
    };
    auto outer = [&]() -> Sequence {
        // Awaiting another sequence runs its first part at once, and the outer one goes on in the
        // same frame in which the inner one ends.
        co_await inner();
        log.push_back("outer");
        co_await waitUntil([&] { return flag; });
        log.push_back("flag");
        co_await endOfFrame();
        log.push_back("eof");
    };
    startSequence(owner(), outer());
    EXPECT_EQ(log, std::vector<std::string>{"inner-1"});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner-1", "inner-2", "outer"}));
    step(5);
    EXPECT_EQ(log.size(), 3u);
    flag = true;
    step();
    EXPECT_EQ(log.back(), "eof");  // condition, then end of the same frame
    EXPECT_EQ(runningSequenceCount(), 0);
}

TEST_F(SequenceTest, ASequenceMayHideItsOwnObject) {
    int after = 0;
    GameObject* go = owner()->gameObject();
    auto hideSelf = [&]() -> Sequence {
        std::string local = "still alive";
        co_await wait(0.1);
        // Stops this very sequence while its code is running. The body carries on to its next
        // suspension, so the coroutine's frame, which holds local, must not be freed before then.
        go->setActive(false);
        after = static_cast<int>(local.size());  // the frame must survive its own stop
        co_await nextFrame();
        after = -1;
    };
    startSequence(owner(), hideSelf());
    step(10);
    // "still alive" has 11 characters. A value of -1 would mean that the sequence was resumed
    // after its owner had been hidden.
    EXPECT_EQ(after, 11);
    EXPECT_EQ(runningSequenceCount(), 0);
}

TEST_F(SequenceTest, AnErrorEndsOnlyThatSequence) {
    int other = 0;
    auto bad = []() -> Sequence {
        // Suspends first, so that the exception is thrown while the runtime is resuming sequences
        // and not inside startSequence.
        co_await nextFrame();
        throw std::runtime_error("broken step");
    };
    auto good = [&]() -> Sequence {
        co_await wait(0.05);
        ++other;
    };
    startSequence(owner(), bad());
    startSequence(owner(), good());
    step(5);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(log::contains("broken step", log::Level::Error));
    EXPECT_EQ(runningSequenceCount(), 0);
}

}  // namespace
