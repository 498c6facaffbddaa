// Runs the built game headless with --lang on a fresh data directory and reads
// the stored language back: the device language is taken on the first run,
// the stored choice wins afterwards, and unknown codes are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>
#include <fstream>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

class LanguageEndToEnd : public cmtest::GameProcessTest {
protected:
    LanguageEndToEnd() : GameProcessTest("cm-lang-e2e") {}

    int run(const std::string& args) {
        return cmtest::runGame("--headless --seconds 2 --data-dir '" + dir.string() + "' " + args, dir / "stderr.txt")
            .exitCode;
    }
    std::string storedLanguage() {
        std::ifstream in(dir / "prefs.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("game_language")) return "<none>";
        return j["game_language"].get<std::string>();
    }
    std::string lastLog() {
        std::ifstream in(dir / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(LanguageEndToEnd, TheFirstRunTakesTheDeviceLanguageAndLaterRunsKeepIt) {
    ASSERT_EQ(run("--lang th"), 0);
    EXPECT_EQ(storedLanguage(), "TH");
    EXPECT_NE(lastLog().find("自动设置当前语言:TH"), std::string::npos) << "the game starts in Thai";
    ASSERT_EQ(run("--lang fr"), 0);
    EXPECT_EQ(storedLanguage(), "TH");
    EXPECT_NE(lastLog().find("自动设置当前语言:TH"), std::string::npos) << "and starts in Thai again";
    EXPECT_EQ(lastLog().find("自动设置当前语言:FR"), std::string::npos);
}

// The command line's bare "zh" is Simplified Chinese, its regions and scripts as a device's.
TEST_F(LanguageEndToEnd, ChineseOnTheCommandLineIsSimplifiedUnlessItSaysOtherwise) {
    for (auto [code, stored] : {std::pair{"zh", "ZH"}, {"zh-Hans", "ZH"}, {"zh_CN", "ZH"}, {"zh-TW", "TW"}}) {
        SCOPED_TRACE(code);
        std::filesystem::remove(dir / "prefs.json");
        ASSERT_EQ(run(std::string("--lang ") + code), 0);
        EXPECT_EQ(storedLanguage(), stored);
    }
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
