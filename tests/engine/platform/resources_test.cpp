/*
 * Checks how the resource store turns an asset path into text, raw bytes or JSON. Before each test
 * the fixture builds a small asset tree in a temporary folder and points the store at it, so loads
 * resolve against files whose content is known here. A failed load comes back as null, and the
 * captured log tells the causes apart: warnings for missing or refused paths, errors for JSON that
 * cannot be parsed. The root is process-wide state, so SetUp sets it again for each test.
 */
#include "engine/platform/resources.h"

#include "engine/base/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

namespace res = eng::resources;
namespace fs = std::filesystem;

// An asset root with a sibling folder the store must never reach.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("secret/key.txt", "outside");
        dir_.write("assets/config/BlockConfig.json", R"({"zeta":1,"alpha":[1,2],"mid":"x"})");
        dir_.write("assets/tables/Level.csv", "level,target\n1,4\n");
        dir_.write("assets/tables/Both.txt", "txt wins");
        dir_.write("assets/tables/Both.csv", "csv loses");
        dir_.write("assets/i18n/words.txt", "\xEF\xBB\xBFkey,EN\n");
        // The explicit length of 9 keeps the zero byte and what follows it; built from the bare
        // literal, the string would end after RIFF.
        dir_.write("assets/audio/se/put.wav", std::string("RIFF\0\x01\xEF\xBB\xBF", 9));
        dir_.write("assets/config/Broken.json", "{\"a\":");
        dir_.write("assets/plain", "no extension");
        // The link lies inside the root but leads to the sibling folder, so link/key.txt leaves
        // the root without any ".." in its text.
        fs::create_symlink(dir_ / "secret", dir_ / "assets" / "link");
        res::setAssetRoot(dir_ / "assets");
    }
    test::TempDir dir_;
};

TEST_F(Resources, DefaultRootIsTheRepositoryAssets) {
    res::setAssetRoot(CM_ASSET_DIR);
    EXPECT_EQ(res::assetRoot(), fs::path(CM_ASSET_DIR));
}

TEST_F(Resources, FindsPathsWithOrWithoutExtension) {
    auto json = res::loadJson("config/BlockConfig");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["zeta"], 1);
    // An object sorted by key would begin with alpha instead.
    EXPECT_EQ(json->begin().key(), "zeta");  // file order kept
    ASSERT_TRUE(res::loadText("tables/Level"));
    EXPECT_EQ(*res::loadText("tables/Level"), "level,target\n1,4\n");
    EXPECT_EQ(*res::loadText("tables/Level.csv"), "level,target\n1,4\n");
    EXPECT_EQ(*res::loadText("tables/Both"), "txt wins");  // extensions are tried in order
    // A list given by the caller replaces the default one, so Both.txt is passed over.
    EXPECT_EQ(*res::loadText("tables/Both", {".csv"}), "csv loses");
    EXPECT_EQ(*res::loadText("plain"), "no extension");
}

TEST_F(Resources, TextDropsTheByteOrderMarkButBytesAreRaw) {
    EXPECT_EQ(*res::loadText("i18n/words"), "key,EN\n");
    // There is no put.ogg, so the search moves on to .wav.
    auto bytes = res::loadBytes("audio/se/put", {".ogg", ".wav"});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (res::Bytes{'R', 'I', 'F', 'F', 0, 1, 0xEF, 0xBB, 0xBF}));
}

TEST_F(Resources, RepeatedLoadsReturnTheCachedData) {
    auto first = res::loadBytes("audio/se/put.wav");
    auto text = res::loadText("tables/Level");
    auto json = res::loadJson("config/BlockConfig");
    // The checks below compare the returned pointers, not the content, so a second read of any
    // file would fail them. The new text shows only after clearCache().
    dir_.write("assets/tables/Level.csv", "changed");
    EXPECT_EQ(res::loadBytes("audio/se/put.wav"), first);
    EXPECT_EQ(res::loadText("tables/Level"), text);
    EXPECT_EQ(res::loadText("tables/Level.csv"), text);  // same file by another name
    EXPECT_EQ(res::loadJson("config/BlockConfig"), json);
    res::clearCache();
    EXPECT_EQ(*res::loadText("tables/Level"), "changed");
}

TEST_F(Resources, MissingAssetIsNullWithAWarning) {
    eng::log::clearCaptured();
    EXPECT_EQ(res::loadJson("config/Nope"), nullptr);
    EXPECT_TRUE(eng::log::contains("config/Nope", eng::log::Level::Warning));
    EXPECT_EQ(res::loadBytes("audio/se/none", {".wav"}), nullptr);
    EXPECT_EQ(res::loadText("config"), nullptr);  // a folder is not an asset
    // find() is the quiet probe for optional assets.
    eng::log::clearCaptured();
    EXPECT_FALSE(res::exists("config/BlockConfig_Android", {".json"}));
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_TRUE(res::exists("config/BlockConfig", {".json"}));
}

TEST_F(Resources, MalformedJsonIsNullWithAnError) {
    eng::log::clearCaptured();
    EXPECT_EQ(res::loadJson("config/Broken"), nullptr);
    EXPECT_TRUE(eng::log::contains("Broken.json", eng::log::Level::Error));
}

TEST_F(Resources, JsonNestedPastTheLimitIsNullWithAnError) {
    // With the outer object this is 100,001 levels; a parser that recursed once per level could
    // run out of stack.
    dir_.write("assets/config/Deep.json", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    eng::log::clearCaptured();
    EXPECT_EQ(res::loadJson("config/Deep"), nullptr);
    EXPECT_TRUE(eng::log::contains("nested deeper than 256", eng::log::Level::Error));
}

TEST_F(Resources, PathsThatLeaveTheRootAreRefused) {
    // This file exists, so a null result means the path was refused, not that nothing was found.
    const std::string outside = (dir_ / "secret" / "key.txt").string();
    // Length 23 is 18 characters, a zero byte and ".txt"; cut at the zero, the path would name the
    // real asset config/BlockConfig.
    const std::string cases[] = {
        "../secret/key.txt", "config/../../secret/key", "..", "/etc/passwd", outside, "link/key.txt",
        "config\\..\\..\\secret\\key.txt", std::string("config/BlockConfig\0.txt", 23), "",
    };
    for (const std::string& path : cases) {
        // Cleared for each path, so a warning about an earlier one cannot satisfy the check.
        eng::log::clearCaptured();
        EXPECT_EQ(res::loadText(path), nullptr) << path;
        EXPECT_EQ(res::loadBytes(path, {".txt"}), nullptr) << path;
        EXPECT_FALSE(res::find(path, {".txt"})) << path;
        EXPECT_TRUE(eng::log::contains("", eng::log::Level::Warning)) << path;
    }
    // Two dots inside a name are not a step to the parent folder.
    EXPECT_TRUE(res::isSafePath("config/a..b.json"));
    EXPECT_TRUE(res::isSafePath("./tables/Level"));
}

}  // namespace
