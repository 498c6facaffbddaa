/*
 * Sends reports through the analytics wrapper and reads back the JSON lines that the file sink
 * leaves in the test's data folder. Reports count only once Init() has been called and a stepped
 * frame has delivered the dependency check's answer; until then they are dropped, not queued. The
 * remaining tests cover a failed check, text that is awkward to encode and a file that cannot be
 * written.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/analytics/analytics_file_sink.h"
#include "services/analytics/analytics_wrapper.h"
#include "services/analytics/gp_analytics.h"
#include "services/services_fixture.h"

namespace {

using VornNative::Analytics::AnalyticsFileSink;
using VornNative::Analytics::AnalyticsWrapper;
using VornNative::Analytics::GPAnalytics;

class Analytics : public servicestest::ServicesTest {
protected:
    // Flushes first, so reports still held by the sink are in the file before it is read. A
    // missing file yields an empty list, while a line that is not valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> lines() {
        static_cast<AnalyticsFileSink&>(GPAnalytics::Instance().Service()).Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir() / "analytics.jsonl");
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
};

TEST_F(Analytics, ReportsBeforeInitAreDroppedAndAfterItAreLines) {
    auto& a = AnalyticsWrapper::Instance();
    a.Report("UILevelDone", "ADSPos", "show");  // before Init
    a.Init();
    a.Report("UILevelDone", "ADSPos", "show");  // the dependency check has not answered yet
    step();
    ASSERT_TRUE(GPAnalytics::Instance().hasInit);
    a.Report("UILevelDone", "ADSPos", "succes");
    a.LevelFail("7");
    a.LevelComplete("8");
    a.Report("plain");
    a.Report("counted", 3);
    a.TimerStart("t");
    auto l = lines();
    // Six lines from seven calls: one for the first report, two for LevelFail, one each for
    // LevelComplete and the last two reports, and none for TimerStart.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0]["key"], "UILevelDone");
    EXPECT_EQ(l[0]["params"]["ADSPos"], "succes");
    EXPECT_EQ(l[1]["key"], "level_end");
    EXPECT_EQ(l[1]["params"]["level_name"], "7");
    EXPECT_EQ(l[2]["key"], "level_fail");
    EXPECT_EQ(l[3]["key"], "level_end");
    EXPECT_EQ(l[3]["params"]["level_name"], "8");
    EXPECT_EQ(l[4]["key"], "plain");
    EXPECT_TRUE(l[4]["params"].empty());
    EXPECT_EQ(l[5]["params"]["value"], 3);
    // Numbering starts at 1 with the first line written, so the two dropped reports used up no
    // numbers.
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i]["seq"], static_cast<int>(i + 1));
}

TEST_F(Analytics, AFailedDependencyCheckDropsEverything) {
    set("sim.analytics.dependency_status", "3");
    AnalyticsWrapper::Instance().Init();
    step();
    AnalyticsWrapper::Instance().Report("x");
    EXPECT_FALSE(GPAnalytics::Instance().hasInit);
    EXPECT_TRUE(lines().empty());
    // The logged status proves that the check did answer, so the empty file is not just a matter
    // of asking too early.
    EXPECT_TRUE(logged("Could not resolve all analytics dependencies: 3", eng::log::Level::Error));
}

TEST_F(Analytics, LinesParseWithPython) {
    if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    auto& a = AnalyticsWrapper::Instance();
    a.Init();
    step();
    // The bytes e4 b8 ad form one valid UTF-8 character and must survive next to ff, which UTF-8
    // never uses.
    a.Report("quote\"and\\slash", "param", "text \xe4\xb8\xad \xff");  // an invalid byte is replaced
    a.HighestScore(123);
    // Called for its flush; the result is not needed.
    lines();
    // The script has a real line break because Python does not allow a for statement after an
    // import on one line. A line that fails to parse raises an error, which makes the exit status
    // non-zero.
    const std::string cmd = "python3 -c 'import json,sys\nfor l in open(sys.argv[1]): json.loads(l)' " +
                            (dataDir() / "analytics.jsonl").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(Analytics, AnUnwritableFileIsLoggedOnceAndPlayGoesOn) {
    // A folder at that path makes opening the file fail whatever the user's permissions are. It
    // must exist before the sink first tries to write.
    std::filesystem::create_directory(dataDir() / "analytics.jsonl");  // a folder where the file should be
    auto& a = AnalyticsWrapper::Instance();
    a.Init();
    step();
    for (int i = 0; i < 5; ++i) {
        a.Report("x");
        static_cast<AnalyticsFileSink&>(GPAnalytics::Instance().Service()).Flush();
    }
    int errors = 0;
    for (const auto& e : eng::log::captured())
        if (e.message.find("cannot write the analytics file") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace
