/*
 * Checks the platform services: opening web addresses, and the device model, language, frame rate
 * and executable folder reported to the program. Most values follow one pattern, where a setter
 * overrides what the environment or a default gives and clearing it brings that back. There is no
 * fixture: the setters and the environment variables are process-wide, so a change such as the new
 * PATH outlives its test. A test that expects a default therefore relies on nothing before it in
 * the same process having set the value.
 */
#include "engine/platform/services.h"

#include "engine/base/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

namespace pf = eng::platform;

TEST(Services, OnlyWebAddressesAreOpenable) {
    const char* accepted[] = {
        "https://example.com/privacy",
        "HTTP://example.com",
        "http://host:8080/a/b?x=1&y=2#top",
        "https://例え.jp/パス",
    };
    const char* refused[] = {
        "",
        "example.com",
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "https:example.com",
        "https://",
        "https:///path",
        "http://?q",
        "https://exa mple.com",
        "https://example.com/\n--help",
        "https://example.com\t",
        "--help",
        " https://example.com",
    };
    for (const char* url : accepted) EXPECT_TRUE(pf::isOpenableUrl(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(pf::isOpenableUrl(url)) << url;
}

TEST(Services, DisabledLaunchRecordsTheAddressAndRefusalsAreLogged) {
    // With launching off, openUrl() still validates and records the address and reports success,
    // but starts no program.
    pf::setUrlLaunchEnabled(false);
    EXPECT_TRUE(pf::openUrl("https://example.com/terms"));
    EXPECT_EQ(pf::lastOpenedUrl(), "https://example.com/terms");
    eng::log::clearCaptured();
    EXPECT_FALSE(pf::openUrl("file:///etc/passwd"));
    EXPECT_TRUE(eng::log::contains("file:///etc/passwd", eng::log::Level::Warning));
    // A refused address does not replace the last accepted one.
    EXPECT_EQ(pf::lastOpenedUrl(), "https://example.com/terms");
}

TEST(Services, LaunchPassesTheAddressAsOneArgumentNeverAsShellText) {
    // A stand-in xdg-open first on PATH that records its arguments.
    test::TempDir dir;
    // The script writes the argument count and first argument to a .tmp file, then renames it, so
    // the polling loop below can never see a half-written .args file.
    const auto script = dir.write("bin/xdg-open",
                                  "#!/bin/sh\n"
                                  "printf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The old PATH stays behind the new folder because the script itself needs mv.
    const std::string path = (dir / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    const std::string marker = (dir / "injected").string();
    // A shell that expanded this text could run touch and create the marker. ${IFS} stands where a
    // space would go, since an address containing a space is refused before launch.
    const std::string url = "https://example.com/a;touch${IFS}" + marker + "$(touch${IFS}" + marker + ")'\"";

    pf::setUrlLaunchEnabled(true);
    ASSERT_TRUE(pf::openUrl(url));
    const auto args = dir / "bin" / "xdg-open.args";
    // The launched script runs on its own, so wait for its result for up to 300 x 10 ms, about 3
    // seconds.
    for (int i = 0; i < 300 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(args));
    // A count of 1 and the unchanged text show that the address was neither split nor expanded.
    EXPECT_EQ(test::readFile(args), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(Services, MissingXdgOpenIsAWarningNotACrash) {
    test::TempDir empty;
    // PATH names only an empty folder, so the lookup has to fail, and openUrl() must report that
    // to its caller.
    setenv("PATH", empty.path().c_str(), 1);
    pf::setUrlLaunchEnabled(true);
    eng::log::clearCaptured();
    EXPECT_FALSE(pf::openUrl("https://example.com"));
    EXPECT_TRUE(eng::log::contains("xdg-open", eng::log::Level::Warning));
}

TEST(Services, DeviceModelFromSetterThenEnvironmentThenDefault) {
    unsetenv("CUBEMERGE_DEVICE_MODEL");
    EXPECT_EQ(pf::deviceModel(), "Desktop");
    setenv("CUBEMERGE_DEVICE_MODEL", "iPhone10,3", 1);
    EXPECT_EQ(pf::deviceModel(), "iPhone10,3");
    pf::setDeviceModel("iPad8,1");
    EXPECT_EQ(pf::deviceModel(), "iPad8,1");
    // Clearing the setter uncovers the environment value again, not the default.
    pf::setDeviceModel(std::nullopt);
    EXPECT_EQ(pf::deviceModel(), "iPhone10,3");
}

TEST(Services, LanguageTagFromLocaleName) {
    struct Case {
        const char* locale;
        const char* tag;
    };
    // Encoding and modifier are dropped, and so is the region, except that Portuguese keeps it and
    // Chinese turns it into a script: CN and SG give Hans; TW, HK and MO give Hant. A script
    // already in the name is kept, and names without a usable language fall back to en.
    const Case cases[] = {
        {"en_US.UTF-8", "en"},   {"en_GB", "en"},          {"fr_FR@euro", "fr"},      {"de_DE.UTF-8", "de"},
        {"ja_JP.eucJP", "ja"},   {"ko_KR.UTF-8", "ko"},    {"ru_RU", "ru"},           {"es_MX", "es"},
        {"zh_CN.UTF-8", "zh-Hans"}, {"zh_SG", "zh-Hans"},  {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK.Big5", "zh-Hant"},
        {"zh_MO", "zh-Hant"},    {"zh", "zh"},             {"zh_Hant_TW", "zh-Hant"}, {"zh-Hans", "zh-Hans"},
        {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT", "pt-PT"},      {"pt", "pt"},              {"sr_RS@latin", "sr"},
        {"C", "en"},             {"POSIX", "en"},          {"C.UTF-8", "en"},         {"", "en"},
        {"123", "en"},           {"EN_us", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::languageFromLocale(c.locale), c.tag) << c.locale;
}

TEST(Services, SystemLanguageFollowsLocaleVariablePrecedence) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LC_ALL", "", 1);  // empty means unset
    // The empty LC_ALL is skipped, and LC_MESSAGES then beats LANG.
    EXPECT_EQ(pf::systemLanguage(), "de");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(pf::systemLanguage(), "zh-Hant");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(pf::systemLanguage(), "fr");
    unsetenv("LANG");
    EXPECT_EQ(pf::systemLanguage(), "en");
    pf::setSystemLanguage("th");
    EXPECT_EQ(pf::systemLanguage(), "th");
    pf::setSystemLanguage(std::nullopt);
    EXPECT_EQ(pf::systemLanguage(), "en");
}

TEST(Services, TargetFrameRateDefaultsTo60) {
    EXPECT_EQ(pf::targetFrameRate(), 60);
    pf::setTargetFrameRate(30);
    EXPECT_EQ(pf::targetFrameRate(), 30);
    // A negative rate is not stored; it restores the default.
    pf::setTargetFrameRate(-1);
    EXPECT_EQ(pf::targetFrameRate(), 60);
}

TEST(Services, ExecutableDirHoldsThisTest) {
    // Holds only while the test binary is named test_platform.
    EXPECT_TRUE(std::filesystem::exists(pf::executableDir() / "test_platform"));
}

}  // namespace
