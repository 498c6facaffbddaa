/*
 * Checks work handed to the main thread through post: it is queued, runs when a frame is stepped,
 * and may be delayed or come from other threads. The tests post closures that write to local
 * variables, then step the runtime and look at what has run.
 */
#include <thread>
#include <vector>

#include "engine/scene/main_thread.h"
#include "support/runtime_fixture.h"

namespace {

class MainThread : public cmtest::RuntimeTest {};

TEST_F(MainThread, PostsRunAtTheStartOfALaterFrameInOrder) {
    std::vector<int> ran;
    eng::mainthread::post([&] { ran.push_back(1); });
    eng::mainthread::post([&] {
        ran.push_back(2);
        eng::mainthread::post([&] { ran.push_back(3); });  // posted while draining: next frame
    });
    EXPECT_TRUE(ran.empty());
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThread, DelaysCountUnscaledGameTime) {
    int ran = 0;
    eng::Time::setTimeScale(0);
    eng::mainthread::post([&] { ++ran; }, 0.5);
    // At 60 frames a second, 29 steps are about 0.483 s and 31 about 0.517 s, so rounding at
    // exactly 0.5 s cannot matter.
    step(29);
    EXPECT_EQ(ran, 0);
    step(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThread, WorkersPostAndTheMainThreadRuns) {
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] { eng::mainthread::post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    // Joining first ensures that all four posts are queued before the step. The closures then run
    // in turn on one thread, so ranOn needs no lock.
    for (auto& w : workers) w.join();
    step();
    ASSERT_EQ(ranOn.size(), 4u);
    for (auto id : ranOn) EXPECT_EQ(id, main);
}

TEST_F(MainThread, AFailingPostIsLoggedAndTheRestRun) {
    int ran = 0;
    eng::mainthread::post([] { throw std::runtime_error("boom"); });
    eng::mainthread::post([&] { ++ran; });
    step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(eng::log::contains("posted work failed: boom", eng::log::Level::Error));
}

}  // namespace
