// Play never stops: runs of the bot that once ended with an empty launcher or
// a window no press could reach, each from the record it started from (or the
// one stored at the moment before) with its seed, checked through the stats
// line: no stretch of a minute without a launch while no window waited, no
// window waiting half a minute for its answer.
#include <fmt/format.h>

#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;
using cmtest::GameRun;
using cmtest::readFile;
using cmtest::statsLine;

struct StoppedRun {
    const char* name;
    const char* record;  // a file of tests/e2e/records, or "" for the record past the tutorial
    int seed;
    int seconds;
    const char* settings;
};
void PrintTo(const StoppedRun& r, std::ostream* os) { *os << r.name; }

class Liveness : public cmtest::RecordRunTest, public ::testing::WithParamInterface<StoppedRun> {
protected:
    Liveness() : RecordRunTest("cm-live") {}
};

TEST_P(Liveness, PlayGoesOn) {
    const StoppedRun c = GetParam();
    if (*c.record) {
        storeRecordText(readFile(fs::path(CM_SOURCE_DIR) / "tests/e2e/records" / c.record));
    } else {
        storeTutorialDone(1000, 0.5f);
    }
    const GameRun r = run(fmt::format("--headless --autoplay --stats --seed {} --seconds {} {}", c.seed, c.seconds,
                                      c.settings));
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(r.out);
    ASSERT_TRUE(stats.is_object()) << r.out;
    EXPECT_LT(stats.value("idle_gap_max", 1e9), 60.0) << "the launcher stopped: " << stats.dump();
    EXPECT_LT(stats.value("window_wait_max", 1e9), 30.0) << "a window waited for an answer: " << stats.dump();
    EXPECT_EQ(stats.value("errors", -1), 0) << stats.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Liveness,
    ::testing::Values(
        // A column of cubes (a black one in it) reached the launcher at about
        // 450 s and took the held cube: 545 launches at 460 s and at 1,200 s.
        StoppedRun{"AColumnAtTheLauncher", "", 2, 520, "--set bot.continue_share=1"},
        // From the record an hour in: a cube coming back merged with the held one.
        StoppedRun{"ACubeComingBackToTheLauncher", "level9_after_an_hour.json", 3, 300, ""},
        // A merge under the open loss opened the bonus beneath it at about
        // 512 s: the presses meant for the bonus met the loss, for an hour.
        StoppedRun{"ABonusUnderTheLoss", "", 4, 560, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
