// The chip exchange through the built game: the bot's quarter hour over one
// game day and over midnight, and a player's sign-in presses run on one day,
// the next, and killed while the gift's window is open.
#include <chrono>
#include <numeric>
#include <thread>

#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;
using cmtest::GameRun;
using cmtest::readFile;
using cmtest::statsLine;

// Adds up the chips of all kinds, so the difference between two records shows how many were gained
// but not of which kind.
int chipSum(const GameSave::SaveData& d) { return std::accumulate(d.prizeChipNum.begin(), d.prizeChipNum.end(), 0); }

class ChipExchangeRuns : public cmtest::RecordRunTest {
protected:
    ChipExchangeRuns() : RecordRunTest("cm-chips") {}

    // Screen pixels from the bottom-left at 540x960, once the loading screen
    // has gone: the HUD's daily button, the sign-in reward window's button and
    // the exchange's back button.
    fs::path signInScript(bool answerTheGift) {
        // A script line is the time, the action and the point; this press on the daily button
        // lifts 0.05 s later.
        std::string s = "6.00 down 490 640\n6.05 up 490 640\n";
        // The reward window's button is pressed 1.5 s after the daily one, and the back button 1.5
        // s after that. Without these lines the gift's window stays open.
        if (answerTheGift) s += "7.50 down 270 300\n7.55 up 270 300\n9.00 down 55 905\n9.05 up 55 905\n";
        // The two variants get separate file names because one test writes both into the same
        // folder.
        const fs::path p = dir / (answerTheGift ? "sign_in.txt" : "sign_in_open.txt");
        cmtest::writeFile(p, s);
        return p;
    }
    // The leading space lets the result be appended to other arguments, and the single quotes keep
    // the shell from splitting the date from the time.
    static std::string at(const char* dateTime) { return std::string(" --set 'clock.start=") + dateTime + "'"; }
};

TEST_F(ChipExchangeRuns, TheBotsQuarterHourPaysWhatItCreditsOnceADay) {
    struct Case {
        const char* name;
        const char* start;
        int days;
    };
    // The run lasts 900 s, so a 09:00 start ends at 09:15 on the same day, while a 23:55 start
    // passes midnight after 300 s and reaches a second day.
    const Case cases[] = {{"one day", "2027-01-04 09:00:00", 1}, {"over midnight", "2027-01-04 23:55:00", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeRecord([](GameSave::SaveData& d) {
            d.completTutorial = true;
            d.Level = 12;  // task 0 is open
            d.Coin = 1000;
            // A starting stock of 3 makes the total differ from the gain, so the check below has
            // to subtract it.
            d.prizeChipNum[4] = 3;
        });
        // Read before the run, because the game saves over this record.
        const GameSave::SaveData start = storedRecord();
        const GameRun r = run(std::string("--headless --autoplay --seed 1 --seconds 900 --stats") + at(c.start));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json stats = statsLine(r.out);
        ASSERT_TRUE(stats.is_object()) << r.out;
        RecordProperty(c.name, stats.dump());
        const GameSave::SaveData end = storedRecord();
        EXPECT_EQ(stats.value("errors", -1), 0) << readFile(dir / "cubemerge.log").substr(0, 2000);
        // The fallback of -1 makes a missing statistic fail, as long as the record did not lose
        // exactly one chip.
        EXPECT_EQ(stats.value("chips_credited", -1), chipSum(end) - chipSum(start)) << stats.dump();
        // The fallbacks differ, -1 against -2, so two missing statistics cannot pass as equal.
        EXPECT_EQ(stats.value("chips_credited", -1), stats.value("bot_chips", -2)) << "what the bot saw given";
        EXPECT_EQ(stats.value("sign_ins", -1), c.days) << stats.dump();
        EXPECT_EQ(end.signDays, c.days);
        EXPECT_EQ(stats.value("free_chips", -1), c.days) << "one a day by video: " << stats.dump();
        // Counts the tasks marked as paid in the saved record; a task paid twice would raise the
        // statistic above this count.
        const int paid = static_cast<int>(std::count(end.taskRecordArry.begin(), end.taskRecordArry.end(), true));
        EXPECT_EQ(stats.value("tasks_claimed", -1), paid) << "each task paid once: " << stats.dump();
        EXPECT_TRUE(end.taskRecordArry[0]) << "the open task was claimed";
        // Both cases share one fixture folder, so it is emptied here to keep the first case's
        // record and log out of the second.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(ChipExchangeRuns, ASignInRunTwiceOnOneDayPaysOnceAndTheNextDayPaysDayTwo) {
    storeTutorialDone();
    const fs::path script = signInScript(true);
    // Both rounds use the same script and clock start on one record; the first credits the gift
    // and the second must find it taken.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const GameRun r = run("--headless --seconds 20 --stats --script '" + script.string() + "'" +
                              at("2027-01-04 10:00:00"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(statsLine(r.out).value("sign_ins", -1), n == 0 ? 1 : 0);
        const GameSave::SaveData d = storedRecord();
        EXPECT_EQ(d.signDays, 1);
        // The whole vector is compared, so a chip credited to the wrong kind fails as well as a
        // wrong amount.
        EXPECT_EQ(d.prizeChipNum, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 10, 0})) << "the day-1 gift, once";
    }
    const GameRun next = run("--headless --seconds 20 --stats --script '" + script.string() + "'" +
                             at("2027-01-05 10:00:00"));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const nlohmann::json stats = statsLine(next.out);
    EXPECT_EQ(stats.value("sign_ins", -1), 1);
    EXPECT_EQ(stats.value("errors", -1), 0);
    const GameSave::SaveData d = storedRecord();
    EXPECT_EQ(d.signDays, 2);
    // Slot 1 gains 12 while slot 7 keeps its 10 from the day before, so the second gift adds to
    // the stock and does not replace it.
    EXPECT_EQ(d.prizeChipNum, (std::vector<int>{0, 12, 0, 0, 0, 0, 0, 10, 0})) << "the day-2 gift, once";
}

TEST_F(ChipExchangeRuns, AGameKilledWhileTheDayTwoGiftIsShownHoldsItOnceAfterTheNextStart) {
    // This is the state after a first day's sign-in: one day signed and 10 chips in slot 7. The
    // run's clock starts on the following day, so the second gift is due.
    storeRecord([](GameSave::SaveData& d) {
        d.completTutorial = true;
        d.signDays = 1;
        d.lastSignDate = "2027 / 1 / 4 10:00:00";
        d.prizeChipNum[7] = 10;
    });
    // Nothing answers the gift's window: it stays on screen until the kill.
    const pid_t game = spawn({"--headless", "--seconds", "3000", "--script", signInScript(false).string(), "--set",
                              "clock.start=2027-01-05 10:00:00"});
    // To a POSIX kill, a pid of 0 or below means a group of processes, so the test must stop
    // before kill9 gets one.
    ASSERT_GT(game, 0);
    // The result is only stored here and asserted after the kill, so a wait that fails does not
    // leave the game running.
    const bool shown = waitForRecord([](const GameSave::SaveData& d) { return d.signDays == 2; }, 60.0);
    kill9(game);
    ASSERT_TRUE(shown) << readFile(dir / "cubemerge.log").substr(0, 2000);
    // Read once the game is dead, so this is exactly what the kill left on disk. A day count of 2
    // without the 12 chips would mean the two were saved apart.
    const GameSave::SaveData killed = storedRecord();
    EXPECT_EQ(killed.prizeChipNum[1], 12) << "marked and credited in one save";

    const GameRun again = run("--headless --seconds 20 --stats --script '" + signInScript(true).string() + "'" +
                              at("2027-01-05 18:00:00"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The clock is eight hours later but on the same date, so the restart must not pay again; a
    // second payment would leave 24 in slot 1.
    EXPECT_EQ(statsLine(again.out).value("sign_ins", -1), 0) << "that day's gift was taken";
    const GameSave::SaveData d = storedRecord();
    EXPECT_EQ(d.signDays, 2);
    EXPECT_EQ(d.prizeChipNum, (std::vector<int>{0, 12, 0, 0, 0, 0, 0, 10, 0})) << "the day-2 gift, once";
}

}  // namespace
