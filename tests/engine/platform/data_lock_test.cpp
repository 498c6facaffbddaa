/*
 * Exercises an exclusive per-folder lock by running several DataLock objects against temporary
 * folders. A lock takes a folder with acquire, which answers Held, Busy or Failed, and gives it up
 * with release or by acquiring another folder. The last test covers lock files that cannot be
 * opened as a plain file, where acquire also explains itself through a text argument.
 */
#include "engine/platform/data_lock.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace pf = eng::platform;
namespace fs = std::filesystem;
using Result = pf::DataLock::Result;

TEST(DataLock, ASecondLockOnAHeldFolderIsBusyUntilTheFirstLetsGo) {
    test::TempDir dir;
    pf::DataLock first, second;
    ASSERT_EQ(first.acquire(dir.path()), Result::Held);
    EXPECT_TRUE(fs::exists(dir / pf::DataLock::kFileName));
    EXPECT_EQ(second.acquire(dir.path()), Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(dir.path()), Result::Held);
}

TEST(DataLock, TheSameFolderAgainStaysHeldAndAnotherOneFreesTheFirst) {
    test::TempDir a, b;
    pf::DataLock lock;
    ASSERT_EQ(lock.acquire(a.path()), Result::Held);
    // The added "/." spells the same folder differently, so this asks again for a folder already
    // held; dir() still gives the first spelling afterwards.
    EXPECT_EQ(lock.acquire(a.path() / "."), Result::Held) << "a run repeated in one process keeps its folder";
    EXPECT_EQ(lock.dir(), a.path());
    ASSERT_EQ(lock.acquire(b.path()), Result::Held);
    EXPECT_EQ(lock.dir(), b.path());
    // Fresh objects probe from outside: a's folder must be free again, while b's is still taken by
    // lock.
    pf::DataLock onA, onB;
    EXPECT_EQ(onA.acquire(a.path()), Result::Held) << "the first folder was not let go";
    EXPECT_EQ(onB.acquire(b.path()), Result::Busy);
}

// A program the game starts (a browser for a link) may outlive it; it must not
// inherit the lock and keep the folder held.
TEST(DataLock, AChildProcessDoesNotKeepTheFolderHeld) {
    test::TempDir dir;
    pf::DataLock lock;
    ASSERT_EQ(lock.acquire(dir.path()), Result::Held);
    pid_t child = -1;
    char sleepPath[] = "/bin/sleep", seconds[] = "30";
    char* argv[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(::posix_spawn(&child, "/bin/sleep", nullptr, nullptr, argv, environ), 0);
    // The child was started while the lock was held and sleeps for 30 seconds, so it is still
    // running when next asks for the folder.
    lock.release();
    pf::DataLock next;
    EXPECT_EQ(next.acquire(dir.path()), Result::Held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

struct FailureCase {
    const char* name;
    void (*prepare)(const test::TempDir&);
};

TEST(DataLock, AnUnusableLockFileFailsWithItsNameAndCreatesNothing) {
    const FailureCase cases[] = {
        {"no such folder", [](const test::TempDir&) {}},
        {"the name is a folder",
         [](const test::TempDir& d) { fs::create_directories(d / "data" / pf::DataLock::kFileName); }},
        // A planted link must not make the game create a file where it points.
        {"the name is a link",
         [](const test::TempDir& d) {
             fs::create_directories(d / "data");
             fs::create_symlink(d / "elsewhere", d / "data" / pf::DataLock::kFileName);
         }},
    };
    for (const FailureCase& c : cases) {
        test::TempDir dir;
        c.prepare(dir);
        pf::DataLock lock;
        std::string why;
        EXPECT_EQ(lock.acquire(dir / "data", &why), Result::Failed) << c.name;
        EXPECT_FALSE(lock.held()) << c.name;
        EXPECT_NE(why.find((dir / "data" / pf::DataLock::kFileName).string()), std::string::npos) << c.name << ": " << why;
        // Only the link case points at "elsewhere"; a lock file opened through the link would
        // appear there.
        EXPECT_FALSE(fs::exists(dir / "elsewhere")) << c.name;
    }
}

}  // namespace
