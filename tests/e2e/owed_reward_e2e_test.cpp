// A level won is saved at once, its reward paid at the claim a few seconds
// later: a game killed in between offers the reward again at its next start,
// through the same window, and pays it once.
#include <chrono>
#include <thread>

#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;
using cmtest::GameRun;
using cmtest::readFile;
using cmtest::statsLine;

class OwedReward : public cmtest::RecordRunTest {
protected:
    OwedReward() : RecordRunTest("cm-owed") {}
};

TEST_F(OwedReward, AKillBetweenTheWinAndTheClaimOffersTheRewardAgainAndPaysItOnce) {
    storeTutorialDone();
    // The bot wins the first level, then never answers: the reward waits on
    // screen. It opens no mini-game, which it would never answer either.
    const pid_t game = spawn({"--headless", "--autoplay", "--seed", "1", "--seconds", "3000", "--set",
                              "bot.answer_pause_min=100000", "--set", "bot.answer_pause_max=100000", "--set",
                              "bot.minigame_every=0"});
    ASSERT_GT(game, 0);
    const bool won = waitForRecord([](const GameSave::SaveData& d) { return d.Level == 5; }, 120.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill9(game);
    ASSERT_TRUE(won) << "the first level was not won: " << readFile(dir / "cubemerge.log").substr(0, 3000);
    const GameSave::SaveData killed = storedRecord();
    ASSERT_EQ(killed.Level, 5);
    EXPECT_TRUE(killed.owedLevelReward) << "the win's save says its reward is owed";
    EXPECT_FLOAT_EQ(killed.USDCoin, 0.0f) << "and it was not paid";

    // The next start offers it; the bot claims it. The run is too short for
    // another win, whose own reward would still be owed when it stops.
    const GameRun again = run("--headless --autoplay --seed 1 --seconds 6 --stats");
    ASSERT_EQ(again.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(again.out);
    // The owed one, and one for each level this short run may have won besides.
    EXPECT_EQ(stats.value("level_rewards", -1), 1 + stats.value("levels_won", 0)) << stats.dump();
    EXPECT_EQ(stats.value("level_rewards_repeated", -1), 0) << stats.dump();
    EXPECT_GT(stats.value("green_coins_credited", 0.0), 0.0) << stats.dump();
    EXPECT_GE(stats.value("launches", 0), 1) << "the claim began the level: " << stats.dump();
    const GameSave::SaveData claimed = storedRecord();
    EXPECT_FALSE(claimed.owedLevelReward);
    EXPECT_NEAR(claimed.USDCoin, stats.value("green_coins_credited", 0.0), 0.005);
    EXPECT_NE(readFile(dir / "cubemerge.log").find("offered again"), std::string::npos);

    // Paid: a further start owes nothing.
    const GameRun third = run("--headless --seconds 5 --stats");
    ASSERT_EQ(third.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json after = statsLine(third.out);
    EXPECT_EQ(after.value("level_rewards", -1), 0) << after.dump();
    EXPECT_FLOAT_EQ(storedRecord().USDCoin, claimed.USDCoin);
}

}  // namespace
