// A quarter hour of play from a record past the tutorial: the bot visits both
// cash-out windows, types its test account into the form once and asks for a
// payout. Nothing it typed reaches the log or analytics, and the store that
// keeps the account is the user's alone.
#include <sys/stat.h>

#include "record_fixture.h"

namespace {

using cmtest::GameRun;
using cmtest::readFile;
using cmtest::statsLine;

class CashOutRun : public cmtest::RecordRunTest {
protected:
    CashOutRun() : RecordRunTest("cm-cashout") {}
};

TEST_F(CashOutRun, AQuarterHourKeepsTheTypedAccountOutOfLogsAndInAPrivateStore) {
    storeTutorialDone(1000);
    const GameRun r = run("--headless --autoplay --seed 1 --seconds 900 --stats");
    ASSERT_EQ(r.exitCode, 0) << readFile(dir / "stderr.txt");
    const nlohmann::json stats = statsLine(r.out);
    SCOPED_TRACE(stats.dump());
    EXPECT_EQ(stats.value("errors", -1), 0);
    EXPECT_GE(stats.value("cash_out_requests", 0), 1);

    const GameSave::SaveData stored = storedRecord();
    EXPECT_TRUE(stored.IsDonePayPalAccount);
    EXPECT_EQ(stored.emailStr, "player@example.com");
    for (const char* file : {"cubemerge.log", "analytics.jsonl", "stderr.txt"}) {
        SCOPED_TRACE(file);
        const std::string text = readFile(dir / file);
        for (const char* personal : {"Test Player", "Test  Player", "player@example.com"})
            EXPECT_EQ(text.find(personal), std::string::npos) << personal;
    }
    EXPECT_EQ(r.out.find("player@example.com"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "prefs.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
