// The outside services in a real run of the game: settings from the command
// line and the data folder, the launch order, remote values reaching the
// attribution rule, and repeatable simulated adverts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/record/game_save.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "game_process.h"

namespace {

namespace fs = std::filesystem;

// Adds the whole text of the log file, which holds earlier runs too when a folder is used again.
struct GameRun : cmtest::GameRun {
    std::string log;
};

class ServicesEndToEnd : public cmtest::GameProcessTest {
protected:
    ServicesEndToEnd() : GameProcessTest("cm-svc") {}

    static std::string read(const fs::path& p) { return cmtest::readFile(p); }
    // The folder must exist before the call, since standard error is written into it. The cast
    // assigns only the base part; log is filled afterwards from the file the run left behind.
    GameRun run(const std::string& args, const fs::path& data) {
        GameRun r;
        static_cast<cmtest::GameRun&>(r) =
            cmtest::runGame("--headless --data-dir '" + data.string() + "' " + args, data / "stderr.txt");
        r.log = read(data / "cubemerge.log");
        return r;
    }
    // Writes the record from the test's own process for the game's process to read, so the flush
    // has to come before the run.
    void storeTutorialDone() {
        eng::resetAll();
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on, marked as
        // failed.
        ASSERT_TRUE(eng::platform::setDataDir(dir));
        eng::Prefs::resetShared();
        GameSave::Data().completTutorial = true;
        GameSave::Save();
        eng::Prefs::shared().flush();
        eng::Prefs::resetShared();
        eng::resetAll();
    }
    // Call it once the game has exited. The shared store is dropped first so that the answer comes
    // from dir, and only the key's presence counts, not its value.
    bool storedTracking() {
        eng::resetAll();
        EXPECT_TRUE(eng::platform::setDataDir(dir));
        eng::Prefs::resetShared();
        const bool has = eng::Prefs::shared().hasKey("OvrantisHasTracking");
        eng::Prefs::resetShared();
        eng::resetAll();
        return has;
    }
    // Lines of `text` holding `needle`, in order.
    static std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
        // Each result starts at the needle, which drops the time stamp before it: "2026-12-24
        // 16:04:31.409 [info] app: starting: analytics" gives "starting: analytics".
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            if (l.find(needle) != std::string::npos) out.push_back(l.substr(l.find(needle)));
        return out;
    }
};

TEST_F(ServicesEndToEnd, ABadSetIsACommandLineErrorNamingItsKey) {
    const GameRun r = run("--frames 1 --set sim.ads.rewarded.fill_rate=lots", dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("sim.ads.rewarded.fill_rate"), std::string::npos) << r.err;
    // An unknown key ends with the same exit code as a value that does not parse.
    EXPECT_EQ(run("--frames 1 --set no.such.key=1", dir).exitCode, 2);
}

// The counterpart of the next test: with the same seed and play time but cube_upgrade_tracking at
// 99, a won level must leave the tracking key unstored.
TEST_F(ServicesEndToEnd, RemoteValuesReachTheAttributionRule) {
    storeTutorialDone();
    // The unnamed streams close at the end of their statements, so both files are complete before
    // the game starts.
    std::ofstream(dir / "remote.json") << R"({"cube_upgrade_tracking": 99})";
    std::ofstream(dir / "settings.json") << R"({"remote.values_file": "remote.json"})";
    const GameRun r = run("--autoplay --seed 1 --seconds 240 --stats", dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log.substr(0, 3000);
    const std::vector<std::string> order = linesWith(r.log, "starting: ");
    const std::vector<std::string> expected = {"starting: advertising", "starting: second analytics",
                                               "starting: attribution", "starting: app-open advert",
                                               "starting: remote configuration", "starting: analytics"};
    EXPECT_EQ(order, expected);
    EXPECT_NE(r.log.find("Fetch 结果:True"), std::string::npos);
    // remote.json sets neither this key nor interstitial_interval, yet both are logged with a
    // value; only the 99 below comes from the file.
    EXPECT_NE(r.log.find("从网络更新数据:level_start_tracking > 0"), std::string::npos);
    EXPECT_NE(r.log.find("从网络更新数据:interstitial_interval > 30"), std::string::npos);
    EXPECT_NE(r.log.find("从网络更新数据:cube_upgrade_tracking > 99"), std::string::npos);
    // Checked first because a missing field would also satisfy the next line. The win matters:
    // without one, the absent tracking key would prove nothing.
    EXPECT_NE(r.out.find("\"levels_won\":"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"levels_won\":0,"), std::string::npos) << "the first level is won: " << r.out;
    EXPECT_FALSE(storedTracking());
}

TEST_F(ServicesEndToEnd, WithTheDefaultsTheFirstWinStartsTrackingAndTheNextLaunchStartsAtOnce) {
    storeTutorialDone();
    const GameRun first = run("--autoplay --seed 1 --seconds 240", dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(storedTracking());
    // Runs on the folder the first run left, so it finds the tracking key already stored.
    const GameRun second = run("--seconds 0.1", dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The log file keeps earlier runs: read this run's part.
    const std::string log = second.log.substr(second.log.rfind("starting: advertising"));
    const size_t started = log.find("attribution started");
    ASSERT_NE(started, std::string::npos) << log;
    // Positions in the log stand for order in time.
    EXPECT_LT(started, log.find("starting: app-open advert")) << "started during the boot";
}

TEST_F(ServicesEndToEnd, TheBotClosesTheLaunchAdvertByItsButton) {
    storeTutorialDone();
    // With automatic closing off, the advert's closing line in the log has to come from the
    // autoplay.
    const GameRun r = run("--autoplay --seconds 20 --stats --set sim.ads.headless_screen_time=2 "
                          "--set sim.ads.headless_auto_close=false",
                          dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.log.find("Closed app open ad"), std::string::npos);
    EXPECT_EQ(r.out.find("\"launches\":0"), std::string::npos) << "play went on after the advert: " << r.out;
}

TEST_F(ServicesEndToEnd, OneSeedGivesTheSameAdvertsAndAnalytics) {
    std::string adverts[2], analytics[2];
    for (int i = 0; i < 2; ++i) {
        // A folder for each run keeps the first run's record, log and analytics out of the second.
        const fs::path d = dir / ("run" + std::to_string(i));
        fs::create_directories(d);
        std::ofstream(d / "settings.json") << R"({"sim.ads.rewarded.fill_rate": 0.5, "sim.ads.interstitial.load_latency": 0.3})";
        const GameRun r = run("--autoplay --seed 7 --seconds 20", d);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The two kinds are collected one after the other, so order is compared within a kind but
        // not between them.
        for (const auto& l : linesWith(r.log, "[Interstitial]")) adverts[i] += l + "\n";
        for (const auto& l : linesWith(r.log, "[RewardedVideo]")) adverts[i] += l + "\n";
        std::istringstream in(read(d / "analytics.jsonl"));
        for (std::string l; std::getline(in, l);) {
            // Cuts the line at its time field, which differs between runs; anything after that
            // field is left out of the comparison as well.
            const size_t t = l.find("\"time\":");
            analytics[i] += (t == std::string::npos ? l : l.substr(0, t)) + "\n";
        }
    }
    EXPECT_EQ(adverts[0], adverts[1]);
    EXPECT_EQ(analytics[0], analytics[1]);
}

}  // namespace
