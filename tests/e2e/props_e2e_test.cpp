// A quarter hour of play with props, through the built game: the bot uses the
// hammer and the bomb from the HUD and opens award boxes; the stored stock
// agrees with what the stats say was spent, given back and banked.
#include "record_fixture.h"

namespace {

using cmtest::GameRun;
using cmtest::readFile;
using cmtest::statsLine;

class PropsRun : public cmtest::RecordRunTest {
protected:
    PropsRun() : RecordRunTest("cm-props") {}
};

TEST_F(PropsRun, AQuarterHourUsesPropsAndTheStoredStockAddsUp) {
    storeRecord([](GameSave::SaveData& d) {
        d.completTutorial = true;
        d.HummerNub = 2;
        d.BoomNub = 3;
    });
    const GameRun r = run("--headless --autoplay --seed 1 --seconds 900 --stats");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(r.out);
    SCOPED_TRACE(stats.dump());
    EXPECT_EQ(stats.value("errors", -1), 0);
    EXPECT_GE(stats.value("props_from_stock", 0), 2);
    EXPECT_GE(stats.value("boxes_opened", 0), 1);
    const GameSave::SaveData stored = storedRecord();
    EXPECT_GE(stored.HummerNub, 0);
    EXPECT_GE(stored.BoomNub, 0);
    EXPECT_EQ(stored.HummerNub + stored.BoomNub, 2 + 3 - stats.value("props_from_stock", 0) +
                                                     stats.value("props_refunded", 0) +
                                                     stats.value("props_banked", 0));
    const std::string log = readFile(dir / "cubemerge.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 3000);
}

}  // namespace
