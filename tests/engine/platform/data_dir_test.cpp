/*
 * Checks which data directory is used by default and what an explicit choice changes, with the
 * folders involved kept inside a temporary directory.
 */
#include "engine/platform/data_dir.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace pf = eng::platform;
namespace fs = std::filesystem;

TEST(DataDir, DefaultFollowsXdgDataHomeThenHome) {
    test::TempDir dir;
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(pf::defaultDataDir(), dir / "xdg" / "cubemerge");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(pf::defaultDataDir(), dir / "home" / ".local" / "share" / "cubemerge");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(pf::dataDir(), dir / "home" / ".local" / "share" / "cubemerge");
    // Nothing in this test creates the folder, so it exists only because dataDir() made it.
    EXPECT_TRUE(fs::is_directory(pf::dataDir()));
}

TEST(DataDir, SetterCreatesTheFolderAndRefusesWhatCannotBeOne) {
    test::TempDir dir;
    ASSERT_TRUE(pf::setDataDir(dir / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    EXPECT_EQ(pf::dataDir(), dir / "a" / "b");
    dir.write("file", "x");
    // A regular file cannot hold a subfolder, so the call must fail and the earlier choice stay in
    // force.
    EXPECT_FALSE(pf::setDataDir(dir / "file" / "sub"));
    EXPECT_EQ(pf::dataDir(), dir / "a" / "b");
}

}  // namespace
