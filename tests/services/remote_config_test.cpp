/*
 * Feeds the remote config a values file and checks the three static settings it fills, starting
 * from the defaults 0, 30 and 5. A test writes the file and any simulator settings first, then
 * fetch() starts the launch fetch and steps frames while a worker reads the file. A failed fetch
 * leaves all three defaults in place; a successful one replaces the keys it finds, and the new
 * interval paces the next interstitial.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "services/ads/mediation_ad_manager.h"
#include "services/remote_config/game_remote_config.h"
#include "services/remote_config/remote_config_client.h"
#include "services/services_fixture.h"

namespace {

using VornNative::RemoteConfig::GameRemoteConfig;

class RemoteConfig : public servicestest::ServicesTest {
protected:
    void writeValues(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the setting points to it.
        std::ofstream(dataDir() / "remote.json") << text;
        set("remote.values_file", "remote.json");
    }
    // Starts the launch fetch and steps until every answer is in.
    void fetch(double seconds = 3) {
        GameRemoteConfig::Instance().Init();
        // The default 3 s is about 180 frames, which with the sleeps gives the worker at least 36
        // ms of real time. The loop does not wait on the worker itself, so it ends even if a read
        // hangs.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            step();
            // The file is read on a worker; give it a moment in real time too.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    static std::tuple<int, int, int> values() {
        return {GameRemoteConfig::level_start_tracking, GameRemoteConfig::interstitial_interval,
                GameRemoteConfig::cube_upgrade_tracking};
    }
};

// One row of the failure table; a null setting means that no simulator override is applied.
struct KeepCase {
    const char* name;
    const char* file;  // null: no values file set
    const char* setting;
    const char* value;
};

TEST_F(RemoteConfig, FailuresKeepTheDefaults) {
    const KeepCase cases[] = {
        {"no file", nullptr, nullptr, nullptr},
        {"bad JSON", "{\"interstitial_interval\": 4", nullptr, nullptr},
        {"not an integer", "{\"interstitial_interval\": \"45\"}", nullptr, nullptr},
        {"failed dependency check", "{\"interstitial_interval\": 45}", "sim.remote.dependency_status", "2"},
        {"scripted failure", "{\"interstitial_interval\": 45}", "sim.remote.fail", "true"},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.file) writeValues(c.file);
        if (c.setting) set(c.setting, c.value);
        fetch();
        // The values in the files differ from the default 30, so one that slipped through a failed
        // fetch would show here.
        EXPECT_EQ(values(), std::make_tuple(0, 30, 5));
    }
}

// Files a player or a broken download can leave: the fetch fails, the defaults stay,
// and the reason is one short line.
TEST_F(RemoteConfig, HostileValuesFilesFailTheFetchWithAShortReason) {
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // Both files are well-formed JSON. The first has balanced brackets but is deep enough to
    // exhaust the stack of a parser that recurses without a limit. In the second, the escaped \n
    // becomes a real line break once the key is parsed, which would split the log line if the key
    // were quoted as it is.
    const Case cases[] = {
        {"nested 100,000 deep", "{\"interstitial_interval\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 256 levels at byte"},
        {"a long key that breaks the line", "{\"" + std::string(5000, 'k') + "\\n[error] forged\": \"45\"}",
         "is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeValues(c.file);
        fetch();
        EXPECT_EQ(values(), std::make_tuple(0, 30, 5));
        bool found = false;
        for (const auto& e : eng::log::captured()) {
            if (e.message.find("fetch failed") == std::string::npos) continue;
            // The checks in this loop run only on lines that report a failed fetch, so without
            // this flag a run that logged none would pass.
            found = true;
            EXPECT_NE(e.message.find(c.reason), std::string::npos) << e.message;
            EXPECT_LE(e.message.size(), 160u);
            EXPECT_EQ(e.message.find('\n'), std::string::npos);
        }
        EXPECT_TRUE(found);
    }
}

// A values file that is no regular file fails the fetch at once. A FIFO would hold
// the reading worker until some writer came, and the game's exit waits for it.
TEST_F(RemoteConfig, AValuesFileThatIsNoRegularFileFailsTheFetchAtOnce) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"remote.fifo", "'remote.fifo' is not a regular file (a FIFO)"},
                 {"remote.d", "'remote.d' is not a regular file (a folder)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        const std::filesystem::path fifo = dataDir() / "remote.fifo";
        // Both the FIFO and the folder exist in each row, and the setting picks the one to be
        // read.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::filesystem::create_directory(dataDir() / "remote.d");
        set("remote.values_file", c.file);
        // Opening a FIFO for writing without blocking fails when nobody has it open for reading. A
        // successful open afterwards therefore means the worker is stuck there, and closing the
        // descriptor gives it end of file.
        fetch();
        // A reader still waiting on the FIFO is let go, so a failing run ends.
        if (const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); w >= 0) {
            ::close(w);
            ADD_FAILURE() << "the fetch opened the FIFO and waited on it";
        }
        EXPECT_EQ(values(), std::make_tuple(0, 30, 5));
        EXPECT_TRUE(logged(std::string("fetch failed: the values file ") + c.reason, eng::log::Level::Warning));
    }
}

TEST_F(RemoteConfig, FetchedValuesApplyInOrderAndPaceTheNextAdvert) {
    writeValues(R"({"level_start_tracking": 3, "interstitial_interval": 45, "cube_upgrade_tracking": 8})");
    fetch();
    EXPECT_EQ(values(), std::make_tuple(3, 45, 8));
    const char* lines[] = {"设置默认data数据", "Fetch 结果:True", "从网络更新数据:level_start_tracking > 3",
                           "从网络更新数据:interstitial_interval > 45", "从网络更新数据:cube_upgrade_tracking > 8"};
    // Moves on only when a line contains the next expected text, so other lines may come between,
    // but a swapped or missing one leaves the count below five.
    size_t at = 0;
    for (const auto& e : eng::log::captured())
        if (at < std::size(lines) && e.message.find(lines[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, std::size(lines)) << "log lines out of order or missing";

    long long now = 1'000'000;
    VornNative::Ads::MediationAdManager::SetClock([&] { return now; });
    // Asking is not free of effect: the first call starts the clock. With the fetched 45 s, a wait
    // of 44,999 ms is still in cooldown and 45,000 ms is not, where the default 30 would have
    // ended it earlier.
    EXPECT_TRUE(VornNative::Ads::MediationAdManager::IsFullScreenCD());  // the first only starts the clock
    now += 44'999;
    EXPECT_TRUE(VornNative::Ads::MediationAdManager::IsFullScreenCD());
    now += 1;
    EXPECT_FALSE(VornNative::Ads::MediationAdManager::IsFullScreenCD());
}

TEST_F(RemoteConfig, AMissingKeyReadsItsDefaultEvenWhenTheDefaultsAreSlowerThanTheFetch) {
    writeValues(R"({"interstitial_interval": 12})");
    set("sim.remote.defaults_delay", "2");
    set("sim.remote.fetch_delay", "0");
    // Four seconds covers the defaults that arrive at 2 s, after the fetch. They must fill in the
    // two missing keys without overwriting the 12 already fetched.
    fetch(4);
    EXPECT_EQ(values(), std::make_tuple(0, 12, 5));
}

TEST_F(RemoteConfig, ValuesBeyondThirtyTwoBitsKeepTheirLowBits) {
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1. The -1 fits and keeps its sign.
    writeValues(R"({"interstitial_interval": 4294967297, "cube_upgrade_tracking": -1})");
    fetch();
    EXPECT_EQ(GameRemoteConfig::interstitial_interval, 1);
    EXPECT_EQ(GameRemoteConfig::cube_upgrade_tracking, -1);
}

TEST_F(RemoteConfig, NothingAnswersInsideTheCallThatAsked) {
    bool answered = false;
    VornNative::RemoteConfig::RemoteConfigClient::Instance().Init([&](bool) { answered = true; });
    // A callback run inside Init() would reach a caller that has not finished its own set-up, so
    // the answer waits for a frame.
    EXPECT_FALSE(answered);
    step();
    EXPECT_TRUE(answered);
}

}  // namespace
