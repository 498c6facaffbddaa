// One game per data folder, through the built executable: a second game on a
// folder another one holds exits 1 and touches nothing there, a game killed
// while running leaves no lock that blocks the next start, and a folder that
// cannot be locked is still played in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;
using cmtest::GameRun;
using cmtest::readFile;

constexpr const char* kLockFile = "cubemerge.lock";

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Waits until the file exists; false after the time is up.
bool waitFor(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class DataLockE2E : public cmtest::GameProcessTest {
protected:
    DataLockE2E() : GameProcessTest("cm-lock") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        data = dir / "data";
        fs::create_directories(data);
    }
    // Standard error lives beside the data folder, so the folder holds only what the game wrote.
    GameRun run(const std::string& args, const std::string& name) {
        return cmtest::runGame(args + " --data-dir '" + data.string() + "'", dir / (name + ".err"), 60);
    }
    void expectRefused(const GameRun& r) {
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("another game holds the data folder"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(data.string()), std::string::npos) << "the message names the folder\n" << r.err;
        EXPECT_EQ(r.out.find("\"frames\""), std::string::npos) << "the refused game ran: " << r.out;
    }
    fs::path data;
};

TEST_F(DataLockE2E, ASecondGameOnAHeldFolderIsRefusedAndTouchesNothingThere) {
    const GameRun first = run("--headless --autoplay --seed 1 --seconds 60", "first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string record = readFile(data / "prefs.json");
    const std::string log = readFile(data / "cubemerge.log");
    ASSERT_NE(record.find("Coin"), std::string::npos) << "the first game saved no record";
    const std::set<std::string> names = namesIn(data);

    {
        // The lock as a running game holds it; this test is that game.
        const int fd = ::open((data / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        // A run that would earn coins and save if it started.
        expectRefused(run("--headless --autoplay --seed 2 --seconds 60 --stats", "second"));
        ::close(fd);
    }
    EXPECT_EQ(readFile(data / "prefs.json"), record) << "the refused game changed the record";
    EXPECT_EQ(readFile(data / "cubemerge.log"), log) << "the refused game wrote to the log";
    EXPECT_EQ(namesIn(data), names) << "the refused game left a file in the folder";

    const GameRun afterwards = run("--headless --frames 5", "third");
    EXPECT_EQ(afterwards.exitCode, 0) << "the folder is free once its holder lets go\n" << afterwards.err;
}

TEST_F(DataLockE2E, AGameKilledWhileRunningNeverBlocksTheNextStart) {
    // A day of game time: far longer than the test, so it is still running when killed.
    cmtest::BackgroundGame running("--headless --autoplay --seed 1 --seconds 86400 --data-dir '" + data.string() + "'",
                                   dir / "running.out", dir / "running.err");
    ASSERT_TRUE(running.started());
    // The log is opened after the lock is taken.
    ASSERT_TRUE(waitFor(data / "cubemerge.log", std::chrono::seconds(30))) << readFile(dir / "running.err");
    expectRefused(run("--headless --frames 5 --stats", "while-running"));

    const int status = running.kill(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game was not running until killed\n" << readFile(dir / "running.err");
    ASSERT_TRUE(fs::exists(data / kLockFile)) << "a killed game leaves its lock file";

    const GameRun next = run("--headless --frames 5 --stats", "next");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("\"frames\":5,"), std::string::npos) << next.out;
}

// A folder on a file system without locks is still played in; the log says the
// folder is unguarded.
TEST_F(DataLockE2E, AFolderWhoseLockCannotBeTakenIsPlayedInWithAWarning) {
    fs::create_directories(data / kLockFile);  // a folder where the lock file should be
    const GameRun r = run("--headless --frames 5 --stats", "unlockable");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"frames\":5,"), std::string::npos) << r.out;
    const std::string log = readFile(data / "cubemerge.log");
    EXPECT_NE(log.find("without the data folder lock"), std::string::npos) << log;
    EXPECT_NE(log.find((data / kLockFile).string()), std::string::npos) << log;
}

}  // namespace
