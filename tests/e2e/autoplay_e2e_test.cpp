// Runs the built game headless with the autoplay bot from a fresh record and
// checks that it wins the first level: the stats line, the stored record and
// the log.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/record/game_save.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;

using cmtest::GameRun;
using cmtest::readFile;

using cmtest::statsLine;

class AutoplayEndToEnd : public cmtest::RecordRunTest {
protected:
    AutoplayEndToEnd() : RecordRunTest("cm-e2e") {}
    GameRun runGame(const std::string& args, const fs::path& d) { return cmtest::runGame(args, d / "stderr.txt"); }

    // Runs the bot for 240 s of game time and checks the first level was won.
    void expectFirstLevelWon() {
        const GameRun run =
            runGame("--headless --autoplay --seed 1 --seconds 240 --stats --data-dir '" + dir.string() + "'", dir);
        ASSERT_EQ(run.exitCode, 0) << readFile(dir / "stderr.txt");
        const nlohmann::json stats = statsLine(run.out);
        ASSERT_TRUE(stats.is_object()) << "no stats line in:\n" << run.out;
        const std::string log = readFile(dir / "cubemerge.log");
        if (stats.value("launches", 0) == 0)
            FAIL() << "nothing was launched: the first level never began (from a fresh record the first-run "
                      "tutorial begins it)\n"
                   << stats.dump();

        // Level 4 is the first level; the run goes on through the reward
        // windows, so it ends well past it.
        EXPECT_GE(stats.value("levels_won", 0), 1) << stats.dump();
        EXPECT_GE(stats.value("level", 0), 5) << stats.dump();
        EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
        EXPECT_GE(stats.value("merges", 0), 3) << "a level-4 win takes at least three merges";
        EXPECT_GE(stats.value("launches", 0), 1);
        // Every merge pays: the first merge of a combo already credits coins.
        EXPECT_GT(stats.value("coins", 0.0), 0.0) << stats.dump();

        const GameSave::SaveData stored = storedRecord();
        EXPECT_EQ(stored.Level, stats.value("level", 0));
        EXPECT_FLOAT_EQ(stored.Coin, stats.value("coins", 0.0f)) << "the coins were saved as credited";

        EXPECT_FALSE(log.empty());
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
    }

};

TEST_F(AutoplayEndToEnd, TheBotWinsTheFirstLevelFromAFreshRecord) { expectFirstLevelWon(); }

// Starts with the tutorial already marked complete, so the level has to begin without it.
TEST_F(AutoplayEndToEnd, TheBotWinsTheFirstLevelForAPlayerPastTheTutorial) {
    storeTutorialDone();
    expectFirstLevelWon();
}

// A quarter hour of play goes level after level through the reward windows
// and meets losses the bot answers; the record keeps every credit. The
// mini-games, which take their share of the time, have a run of their own.
// Losses are rare in a quarter hour; the seed is one whose run meets some.
TEST_F(AutoplayEndToEnd, AQuarterHourWinsLevelsAndAnswersLosses) {
    storeTutorialDone(1000, 0.5f);
    const GameRun run = runGame("--headless --autoplay --seed 3 --seconds 900 --stats --set bot.minigame_every=0 "
                                "--data-dir '" + dir.string() + "'",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(run.out);
    ASSERT_TRUE(stats.is_object()) << run.out;
    RecordProperty("stats", stats.dump());
    std::printf("quarter-hour run: %s\n", stats.dump().c_str());
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
    EXPECT_GE(stats.value("levels_won", 0), 5) << stats.dump();
    const int losses = stats.value("losses", 0);
    EXPECT_GE(losses, 1) << stats.dump();
    // Every loss got its answer, but perhaps the one still open at the end.
    const int answered = stats.value("continues", 0) + stats.value("start_overs", 0);
    EXPECT_GE(answered, losses - 1) << stats.dump();
    EXPECT_GE(answered, 1) << stats.dump();
    EXPECT_GT(stats.value("coins_credited", 0.0), 0.0);
    EXPECT_GT(stats.value("green_coins_credited", 0.0), 0.0);
    // Each won level's reward once: the last win's window may still be open at the end.
    const int won = stats.value("levels_won", 0);
    const int rewardsPaid = stats.value("level_rewards", -1);
    EXPECT_LE(rewardsPaid, won) << stats.dump();
    EXPECT_GE(rewardsPaid, won - 1) << stats.dump();
    EXPECT_EQ(stats.value("level_rewards_repeated", -1), 0) << stats.dump();

    const GameSave::SaveData stored = storedRecord();
    EXPECT_EQ(stored.Level, stats.value("level", 0));
    EXPECT_NEAR(stored.Coin, 1000.0 + stats.value("coins_credited", 0.0), 0.5);
    EXPECT_NEAR(stored.USDCoin, 0.5 + stats.value("green_coins_credited", 0.0), 0.005);
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
    EXPECT_EQ(log.find("is already in pool"), std::string::npos) << "a win puts every cube back once";
}

TEST_F(AutoplayEndToEnd, AScriptedTapOnTheLaunchSurfaceLaunchesACube) {
    storeTutorialDone();
    // 540 × 960 screen: the launch surface covers the lower 30 %.
    const fs::path script = dir / "tap.txt";
    // "Main" replaces the loading screen 3.33 s in; its first cube arrives about a second later.
    std::ofstream(script) << "# press and lift on the launch surface after the first cube has arrived\n"
                             "4.40 down 270 120\n"
                             "4.60 move 300 120\n"
                             "4.90 up 300 120\n";
    const GameRun run = runGame("--headless --seconds 6.4 --stats --script '" + script.string() + "' --data-dir '" +
                                dir.string() + "'",
                            dir);
    ASSERT_EQ(run.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(run.out);
    EXPECT_EQ(stats.value("launches", -1), 1) << stats.dump();
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
}

TEST_F(AutoplayEndToEnd, ABadScriptIsACommandLineError) {
    const fs::path script = dir / "bad.txt";
    // The `down` line has one coordinate where the valid script above gives two.
    std::ofstream(script) << "0.5 down 10\n";
    const GameRun run = runGame("--headless --frames 2 --script '" + script.string() + "' --data-dir '" + dir.string() + "'",
                            dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("bad.txt"), std::string::npos) << "the message names the file";
}

}  // namespace

namespace {

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(AutoplayEndToEnd, AfterItsFirstWinTheBotVisitsTheSettingsOnceAndLeavesVibrationOn) {
    storeTutorialDone();
    const GameRun run =
        runGame("--headless --autoplay --seed 1 --seconds 240 --stats --data-dir '" + dir.string() + "'", dir);
    ASSERT_EQ(run.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(run.out);
    ASSERT_GE(stats.value("levels_won", 0), 2) << stats.dump();
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_EQ(countOf(log, "settings opened"), 1u) << "once a run";
    const size_t won = log.find("level 5 reached");
    const size_t opened = log.find("settings opened");
    const size_t off = log.find("vibration off"), on = log.find("vibration on");
    ASSERT_NE(won, std::string::npos);
    ASSERT_NE(opened, std::string::npos);
    EXPECT_LT(won, opened) << "after the first win";
    EXPECT_LT(opened, off);
    EXPECT_LT(off, on);
    EXPECT_EQ(countOf(log, "vibration o"), 2u);
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
    EXPECT_GE(stats.value("levels_won", 0), 2) << "and plays on once the window is closed";
    const auto prefs = nlohmann::json::parse(readFile(dir / "prefs.json"), nullptr, false);
    EXPECT_EQ(prefs.value("_ctrl_vibrate", -1), 1);
}

}  // namespace
