// The bot opens the HUD's live mini-games every few shots through a long run:
// each is played and left, play goes on between them, and what their reward
// windows paid is what the bot was offered and chose, in the stats and in
// the stored record.
#include <gtest/gtest.h>

#include "record_fixture.h"

namespace {

using cmtest::readFile;
using cmtest::statsLine;

class MinigamesEndToEnd : public cmtest::RecordRunTest {
protected:
    MinigamesEndToEnd() : RecordRunTest("cm-minigames") {}
};

TEST_F(MinigamesEndToEnd, TheBotPlaysTheSlotMachineAndEveryPrizeReachesTheRecord) {
    storeTutorialDone(1000, 0);
    const cmtest::GameRun r = run("--headless --autoplay --seed 3 --seconds 600 --stats --set bot.minigame_every=4");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(r.out);
    ASSERT_TRUE(stats.is_object()) << r.out;
    RecordProperty("stats", stats.dump());
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
    EXPECT_GE(stats.value("rolls", 0), 5) << stats.dump();
    EXPECT_GE(stats.value("levels_won", 0), 1) << "play goes on between the rolls: " << stats.dump();
    EXPECT_LT(stats.value("window_wait_max", 1e9), 30.0) << stats.dump();
    EXPECT_LT(stats.value("idle_gap_max", 1e9), 60.0) << stats.dump();
    // The creation weights always win: coins or a chip every roll.
    EXPECT_GT(stats.value("minigame_coins", 0.0) + stats.value("chips_credited", 0), 0.0) << stats.dump();
    EXPECT_DOUBLE_EQ(stats.value("minigame_coins", -1.0), stats.value("bot_minigame_coins", -2.0)) << stats.dump();
    EXPECT_EQ(stats.value("chips_credited", -1), stats.value("bot_chips", -2)) << stats.dump();

    const GameSave::SaveData stored = storedRecord();
    EXPECT_NEAR(stored.Coin, 1000.0 + stats.value("coins_credited", 0.0), 0.5);
    int chips = 0;
    for (int n : stored.prizeChipNum) chips += n;
    EXPECT_EQ(chips, stats.value("chips_credited", -1));
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
}

}  // namespace
