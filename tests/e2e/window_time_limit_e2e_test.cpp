// The built game in a window with the launch advert held open (it stops game
// time until its close button is pressed): --seconds still ends the run after
// that much real time, and --frames after that many frames. Skipped without a
// display (tools/with-display.sh gives one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_process.h"

namespace {

using cmtest::GameRun;

class WindowTimeLimit : public cmtest::GameProcessTest {
protected:
    WindowTimeLimit() : GameProcessTest("cm-window-time") {}
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        GameProcessTest::SetUp();
    }
    // The advert's countdown outlasts the run, and nobody presses its close button.
    GameRun run(const std::string& limit) {
        return cmtest::runGame(
            limit + " --stats --set sim.ads.window_screen_time=600 --data-dir '" + dir.string() + "'",
            dir / "stderr.txt", 30);
    }
    static bool hadWindow(const GameRun& r) { return r.err.find("running headless") == std::string::npos; }
};

TEST_F(WindowTimeLimit, SecondsEndTheRunInRealTimeWhileTheAdvertStopsGameTime) {
    const GameRun r = run("--seconds 2");
    if (!hadWindow(r)) GTEST_SKIP() << "no window could be opened";
    ASSERT_EQ(r.exitCode, 0) << "exit " << r.exitCode << " after " << r.wallSeconds << " s\n" << r.err;
    const nlohmann::json stats = cmtest::statsLine(r.out);
    ASSERT_TRUE(stats.is_object()) << r.out;
    // Otherwise the advert never held the game, and the case proves nothing.
    EXPECT_LT(stats["game_seconds"].get<double>(), 1.5) << "the launch advert did not stop game time: " << r.out;
    EXPECT_GT(stats["frames"].get<long long>(), 0) << r.out;
    EXPECT_GE(r.wallSeconds, 2.0) << "the run ended before its two seconds";
    // Start-up and shutdown on a loaded machine's software renderer take a few seconds at most.
    EXPECT_LT(r.wallSeconds, 15.0);
}

TEST_F(WindowTimeLimit, FramesCountFramesDrawnWhileTheAdvertStopsGameTime) {
    const GameRun r = run("--frames 30");
    if (!hadWindow(r)) GTEST_SKIP() << "no window could be opened";
    ASSERT_EQ(r.exitCode, 0) << "exit " << r.exitCode << " after " << r.wallSeconds << " s\n" << r.err;
    const nlohmann::json stats = cmtest::statsLine(r.out);
    ASSERT_TRUE(stats.is_object()) << r.out;
    EXPECT_EQ(stats["frames"].get<long long>(), 30) << r.out;
}

}  // namespace
