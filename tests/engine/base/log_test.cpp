/*
 * Writes log lines to real files in a temporary folder and checks the bytes that arrive: the time
 * stamp, the size limit with its one older file, the cutting of huge messages and the escaping of
 * control characters. The log's settings are shared by the whole process, so a test sets the limit
 * or clock it needs and the fixture puts them back. Each test calls setFile again after logging
 * and only then reads the file.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "cm-log-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer,
        // and tmpl holds the folder's path afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = (dir / "cubemerge.log").string();
        eng::log::setConsoleEnabled(false);
    }
    // Leaves the log file before its folder is removed, and restores the limit and clock for the
    // tests that follow.
    void TearDown() override {
        eng::log::setFile("");
        eng::log::setFileLimit(eng::log::kDefaultFileLimit);
        eng::log::setWallClock(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Binary mode keeps line ends and control bytes as written. A file that cannot be opened reads
    // as an empty string.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    std::string path;
};

system_clock::time_point christmasEve() {
    // 2026-12-24 16:04:31.409 UTC
    return system_clock::time_point(seconds(1798128271) + milliseconds(409));
}

// In a POSIX TZ value the sign is reversed: JST-9 is nine hours ahead of UTC, so 16:04 becomes
// 01:04 and the date moves on to the 25th.
TEST_F(LogFile, LinesStartWithTheLocalDateTimeToTheMillisecond) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    eng::log::setWallClock(christmasEve);
    ASSERT_TRUE(eng::log::setFile(path));
    eng::log::warn("prefs", "one line");
    eng::log::setFile("");
    EXPECT_EQ(read(path), "2026-12-24 16:04:31.409 [warning] prefs: one line\n");

    // Local time, not UTC.
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    // Opening the same path again appends, so the UTC line is still there and the check searches
    // instead of comparing the whole file.
    ASSERT_TRUE(eng::log::setFile(path));
    eng::log::info("app", "later");
    eng::log::setFile("");
    EXPECT_NE(read(path).find("2026-12-25 01:04:31.409 [info] app: later\n"), std::string::npos) << read(path);
}

TEST_F(LogFile, TheSystemClockGivesTodaysDate) {
    ASSERT_TRUE(eng::log::setFile(path));
    eng::log::info("app", "now");
    eng::log::setFile("");
    const std::string line = read(path);
    ASSERT_TRUE(std::regex_search(line, std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] app: now\n$)")))
        << line;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char year[8];
    std::strftime(year, sizeof year, "%Y", &local);
    EXPECT_EQ(line.substr(0, 4), year);
}

TEST_F(LogFile, ALongRunKeepsTwoFilesUnderTheLimit) {
    constexpr std::size_t kLimit = 4096;
    eng::log::setFileLimit(kLimit);
    ASSERT_TRUE(eng::log::setFile(path));
    const std::string message(90, 'x');
    // Each line is about 130 bytes, so the loop writes some 130 KB, enough to fill the 4096-byte
    // limit about thirty times.
    for (int i = 0; i < 1000; ++i) eng::log::info("soak", message + std::to_string(i));
    eng::log::setFile("");

    const std::string current = read(path);
    const std::string older = read(path + ".1");
    EXPECT_LE(current.size(), kLimit);
    // Shows that a file is rotated when it is nearly full, not early.
    EXPECT_GT(older.size(), kLimit / 2);
    EXPECT_LE(older.size(), kLimit + 200) << "one line past the limit at most";
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The newest line is in the current file, the lines before it in the older one.
    EXPECT_NE(current.find(message + "999\n"), std::string::npos);
    EXPECT_EQ(older.find(message + "999\n"), std::string::npos);

    // A restart appends to the current file and rotates it in turn.
    ASSERT_TRUE(eng::log::setFile(path));
    // 100 lines of 128 bytes are 12800, three times the limit, so the reopened file must rotate
    // again.
    for (int i = 0; i < 100; ++i) eng::log::info("soak", message);
    eng::log::setFile("");
    EXPECT_LE(fs::file_size(path), kLimit);
    EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST_F(LogFile, OneHugeMessageIsCutToTheLimit) {
    constexpr std::size_t kLimit = 4096;
    eng::log::setFileLimit(kLimit);
    ASSERT_TRUE(eng::log::setFile(path));
    // One message of 1 MiB, 256 times the limit.
    eng::log::error("input", std::string(1 << 20, 'y'));
    eng::log::info("input", "after");
    eng::log::setFile("");
    const std::string current = read(path);
    // The cut line may or may not have been rotated out by the next message, so the marker is
    // looked for in both files together.
    const std::string older = fs::exists(path + ".1") ? read(path + ".1") : std::string();
    EXPECT_LE(current.size(), kLimit);
    EXPECT_LE(older.size(), kLimit + 200);
    EXPECT_NE((older + current).find("y [cut]\n"), std::string::npos);
    EXPECT_NE(current.find("after"), std::string::npos);
}

TEST_F(LogFile, AMessageQuotingLineBreaksStaysOneLine) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // A test that compares a whole time stamp fixes both the zone and the clock, since TZ belongs
    // to the process and another test may have changed it.
    eng::log::setWallClock(christmasEve);
    ASSERT_TRUE(eng::log::setFile(path));
    // Quoted outside text that tries to pass for an entry of its own, and a NUL byte
    // that would end the line early.
    eng::log::warn("script", std::string("bad 'x\n2026-12-24 00:00:00.000 [info] app: fake\r' \0tail", 55));
    eng::log::setFile("");
    // Line breaks come out as a backslash and a letter, the NUL as a question mark; the only real
    // line break is the entry's own.
    EXPECT_EQ(read(path),
              "2026-12-24 16:04:31.409 [warning] script: bad 'x\\n2026-12-24 00:00:00.000 [info] app: fake\\r' ?tail\n");
}

}  // namespace
