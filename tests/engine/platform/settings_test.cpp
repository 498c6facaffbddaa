#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/platform/settings.h"

namespace {

using eng::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetAll();
        eng::log::clearCaptured();
        eng::log::setConsoleLevel(eng::log::Level::Error);
        dir_ = std::filesystem::temp_directory_path() / ("cm-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        write("defaults.json",
              R"({"ads.unit": "abc", "sim.fill_rate": 0.5, "sim.delay_ms": 10, "sim.silent": false})");
        ASSERT_TRUE(s().loadDefaults(dir_ / "defaults.json"));
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        eng::resetAll();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    static Settings& s() { return Settings::shared(); }
    std::filesystem::path dir_;
};

TEST_F(SettingsTest, LaterSourcesWin) {
    write("settings.json", R"({"ads.unit": "from-file", "sim.delay_ms": 20})");
    s().applyFile(dir_ / "settings.json");
    std::map<std::string, std::string> env{{"CUBEMERGE_SIM_DELAY_MS", "30"}, {"CUBEMERGE_SIM_SILENT", "true"}};
    s().applyEnvironment([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(s().applyOverride("sim.delay_ms=40"), "");
    EXPECT_EQ(s().getString("ads.unit"), "from-file");
    EXPECT_EQ(s().sourceOf("ads.unit"), "file");
    EXPECT_EQ(s().getInt("sim.delay_ms"), 40);
    EXPECT_EQ(s().sourceOf("sim.delay_ms"), "command line");
    EXPECT_TRUE(s().getBool("sim.silent"));
    EXPECT_EQ(s().sourceOf("sim.silent"), "environment");
    EXPECT_DOUBLE_EQ(s().getDouble("sim.fill_rate"), 0.5);
}

TEST_F(SettingsTest, ABadOverrideNamesItsKeyAndChangesNothing) {
    struct Case {
        const char* arg;
        const char* mention;
    };
    const Case cases[] = {
        {"sim.delay_ms=ten", "--set sim.delay_ms: needs a whole number"},
        {"sim.fill_rate=inf", "--set sim.fill_rate: needs a finite number"},
        {"sim.silent=maybe", "--set sim.silent: needs true or false"},
        {"nope=1", "--set nope: is not a known setting"},
        {"novalue", "--set needs KEY=VALUE"},
        {"=1", "--set needs KEY=VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        EXPECT_NE(s().applyOverride(c.arg).find(c.mention), std::string::npos) << s().applyOverride(c.arg);
    }
    EXPECT_EQ(s().getInt("sim.delay_ms"), 10);
    EXPECT_FALSE(s().getBool("sim.silent"));
}

TEST_F(SettingsTest, BadValuesFromAFileOrTheEnvironmentAreLoggedAndTheDefaultKept) {
    write("settings.json", R"({"sim.delay_ms": "soon", "unknown.key": 1, "sim.fill_rate": [1]})");
    s().applyFile(dir_ / "settings.json");
    s().applyEnvironment([](const char* name) -> const char* {
        return std::string(name) == "CUBEMERGE_SIM_SILENT" ? "perhaps" : nullptr;
    });
    EXPECT_EQ(s().getInt("sim.delay_ms"), 10);
    EXPECT_DOUBLE_EQ(s().getDouble("sim.fill_rate"), 0.5);
    EXPECT_FALSE(s().getBool("sim.silent"));
    EXPECT_TRUE(eng::log::contains("'sim.delay_ms' in settings.json: needs a whole number", eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("'unknown.key' in settings.json: is not a known setting", eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("CUBEMERGE_SIM_SILENT: needs true or false", eng::log::Level::Error));
}

TEST_F(SettingsTest, AnUnreadableFileKeepsEveryDefault) {
    write("settings.json", "{not json");
    s().applyFile(dir_ / "settings.json");
    EXPECT_EQ(s().getString("ads.unit"), "abc");
    EXPECT_TRUE(eng::log::contains("is not a JSON object", eng::log::Level::Error));
    s().applyFile(dir_ / "missing.json");  // no file: nothing to say
}

// A settings file is the player's to edit: hostile text keeps the defaults it spoils,
// and what is logged is one short line naming the place, never the text at length.
TEST_F(SettingsTest, HostileFilesKeepTheDefaultsAndLogShortLines) {
    struct Case {
        const char* name;
        std::string file;
        long long delay;  // sim.delay_ms after the file
        const char* logged;
    };
    const std::string longKey = std::string(5000, 'k') + "\\n[error] forged";
    const Case cases[] = {
        // The value's first bracket is byte 33: its 257th level opens at 289. The key
        // beside it is still taken.
        {"nested 100,000 deep", "{\"sim.delay_ms\": 20, \"ads.unit\": " + std::string(100000, '[') +
                                    std::string(100000, ']') + "}",
         20, "'ads.unit' in settings.json: nested deeper than 256 levels at byte 289"},
        {"a long key that breaks the line", "{\"" + longKey + "\": 1}", 10, "is not a known setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::resetAll();
        eng::log::clearCaptured();
        ASSERT_TRUE(s().loadDefaults(dir_ / "defaults.json"));
        write("settings.json", c.file);
        s().applyFile(dir_ / "settings.json");
        EXPECT_EQ(s().getInt("sim.delay_ms"), c.delay);
        EXPECT_EQ(s().getString("ads.unit"), "abc");
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error));
        for (const auto& e : eng::log::captured()) {
            EXPECT_LE(e.message.size(), 160u) << e.message.substr(0, 200);
            EXPECT_EQ(e.message.find('\n'), std::string::npos);
        }
    }
    // A --set of any length is refused with its start only.
    const std::string err = s().applyOverride(std::string(100000, 'k') + "=1");
    EXPECT_NE(err.find("is not a known setting"), std::string::npos);
    EXPECT_LE(err.size(), 120u);
}

// One value that cannot be read spoils its own key only: the file's other keys are
// taken, the bad one is logged by name and keeps the value it had.
TEST_F(SettingsTest, ABadValueInTheFileSpoilsOnlyItsKey) {
    struct Case {
        const char* name;
        std::string bad;  // a member naming sim.fill_rate or ads.unit
        const char* logged;
    };
    const Case cases[] = {
        {"a number beyond range", R"("sim.fill_rate": 1e400)", "'sim.fill_rate' in settings.json: a number beyond"},
        {"an invalid UTF-8 byte", "\"ads.unit\": \"ab\xff\"", "'ads.unit' in settings.json: holds invalid UTF-8"},
        {"nested too deep", "\"ads.unit\": " + std::string(300, '[') + std::string(300, ']'),
         "'ads.unit' in settings.json: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::resetAll();
        eng::log::clearCaptured();
        ASSERT_TRUE(s().loadDefaults(dir_ / "defaults.json"));
        // An earlier source set the key: that value, not the default, is what is kept.
        s().applyText(R"({"sim.fill_rate": 0.25, "ads.unit": "earlier"})", "earlier.json");
        write("settings.json", "{\"sim.delay_ms\": 20, " + c.bad + ", \"sim.silent\": true}");
        s().applyFile(dir_ / "settings.json");
        EXPECT_EQ(s().getInt("sim.delay_ms"), 20);
        EXPECT_TRUE(s().getBool("sim.silent"));
        EXPECT_DOUBLE_EQ(s().getDouble("sim.fill_rate"), 0.25);
        EXPECT_EQ(s().getString("ads.unit"), "earlier");
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error));
    }
}

// The size is checked before the file is read: a 2 GiB file (sparse, so the test
// writes nothing) is refused with a message and every default stays. Up to 1 MiB
// is read.
TEST_F(SettingsTest, AFileOverOneMebibyteIsRefusedAndItsSettingsIgnored) {
    struct Case {
        std::uintmax_t size;
        long long delay;
    };
    const Case cases[] = {{1u << 20, 20}, {(1u << 20) + 1, 10}, {std::uintmax_t(2) << 30, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        eng::log::clearCaptured();
        // JSON, then spaces up to the size (sparse beyond the first megabyte).
        const std::string json = R"({"sim.delay_ms": 20})";
        write("settings.json", json + std::string(std::min<std::uintmax_t>(c.size, 1u << 20) - json.size(), ' '));
        std::filesystem::resize_file(dir_ / "settings.json", c.size);
        s().applyFile(dir_ / "settings.json");
        EXPECT_EQ(s().getInt("sim.delay_ms"), c.delay);
        EXPECT_EQ(eng::log::contains("is larger than 1048576 bytes", eng::log::Level::Error), c.delay == 10);
        s().applyOverride("sim.delay_ms=10");
    }
}

// Only a regular file is read: a FIFO (which would wait for a writer) or a folder
// named settings.json is refused at once.
TEST_F(SettingsTest, ASettingsFileThatIsNoRegularFileIsRefusedAtOnce) {
    const auto fifo = dir_ / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "folder.json");
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {{"fifo.json", "'fifo.json' is not a regular file (a FIFO)"},
                 {"folder.json", "'folder.json' is not a regular file (a folder)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        eng::log::clearCaptured();
        s().applyFile(dir_ / c.file);
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error));
        EXPECT_EQ(s().getInt("sim.delay_ms"), 10);
    }
}

}  // namespace
