// The built game played by the bot with the prize wheel in its round of
// mini-games: the wheel is spun and answered again and again, play goes on
// between, and the stored record holds every chip and coin it paid.
#include <numeric>

#include "record_fixture.h"

namespace {

using cmtest::readFile;
using cmtest::statsLine;

class PrizeWheelEndToEnd : public cmtest::RecordRunTest {
protected:
    PrizeWheelEndToEnd() : RecordRunTest("cm-wheel") {}
};

// The seed is one whose run, started behind the loading screen, spins ten times.
TEST_F(PrizeWheelEndToEnd, TheBotSpinsTheWheelEveryFewShotsAndPlayGoesOn) {
    storeTutorialDone(1000, 0.5f);
    const cmtest::GameRun run = this->run("--headless --autoplay --seed 1 --seconds 600 --stats");
    ASSERT_EQ(run.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(run.out);
    ASSERT_TRUE(stats.is_object()) << run.out;
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
    EXPECT_GE(stats.value("spins", 0), 10) << "a spin every six shots: " << stats.dump();
    EXPECT_GE(stats.value("launches", 0), 200) << stats.dump();
    EXPECT_GE(stats.value("levels_won", 0), 1) << stats.dump();
    EXPECT_LT(stats.value("window_wait_max", 1e9), 30.0) << "no window waits long for its answer: " << stats.dump();
    EXPECT_LT(stats.value("idle_gap_max", 1e9), 60.0) << stats.dump();
    const GameSave::SaveData stored = storedRecord();
    const int chips = std::accumulate(stored.prizeChipNum.begin(), stored.prizeChipNum.end(), 0);
    EXPECT_EQ(chips, stats.value("chips_credited", -1)) << "every chip granted is stored";
    EXPECT_FLOAT_EQ(stored.Coin, stats.value("coins", 0.0f)) << "and every coin";
    EXPECT_EQ(readFile(dir / "cubemerge.log").find("[error]"), std::string::npos);
}

}  // namespace
