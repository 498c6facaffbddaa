// Runs the built game headless with --lang on a fresh data directory and reads
// the stored language back: the device language is taken on the first run,
// the stored choice wins afterwards, and unknown codes are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class LanguageEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "cm-lang-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    int run(const std::string& args) {
        const std::string cmd = std::string("'") + CM_TEST_BINARY_DIR "/cubemerge' --headless --seconds 2 --data-dir '" +
                                dir_.string() + "' " + args + " >/dev/null 2>'" + (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string storedLanguage() {
        std::ifstream in(dir_ / "prefs.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("game_language")) return "<none>";
        return j["game_language"].get<std::string>();
    }
    fs::path dir_;
};

TEST_F(LanguageEndToEnd, TheFirstRunTakesTheDeviceLanguageAndLaterRunsKeepIt) {
    ASSERT_EQ(run("--lang th"), 0);
    EXPECT_EQ(storedLanguage(), "TH");
    ASSERT_EQ(run("--lang fr"), 0);
    EXPECT_EQ(storedLanguage(), "TH");
}

TEST_F(LanguageEndToEnd, AKoreanDeviceGetsEnglish) {
    ASSERT_EQ(run("--lang ko"), 0);
    EXPECT_EQ(storedLanguage(), "EN");
}

TEST_F(LanguageEndToEnd, AnUnknownCodeIsRefused) {
    EXPECT_EQ(run("--lang xx"), 2);
    EXPECT_EQ(run("--lang zz-Hant"), 2);
    EXPECT_EQ(run("--lang"), 2);
    EXPECT_EQ(storedLanguage(), "<none>");
    ASSERT_EQ(run("--lang zh-Hant"), 0);
    EXPECT_EQ(storedLanguage(), "TW");
}

}  // namespace
