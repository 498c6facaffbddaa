/*
 * Checks configuration singletons that fill their fields from a JSON asset on first use. Each test
 * writes the files it needs into a folder of its own, points the resource loader there, and then
 * asks for the instance. The files must be in place before the first Instance() call, because
 * later calls return the object already loaded. The cases cover which file wins, what happens when
 * one is broken or absent, and how to force a reload.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"
#include "framework/singletons/singleton_scriptable.h"
#include "support/runtime_fixture.h"

namespace cfgtest {

struct GameConfig : VornUtils::SingletonScriptable<GameConfig> {
    int startCoins = 100;
    float musicVolume = 0.5f;
    std::string title = "cube";
    // Left out of the record below, so an asset cannot set it and it counts only Load calls.
    int loads = 0;
    void Load() override { ++loads; }
};
// Lists the fields that are read from JSON. A new field has to be added here as well, or it keeps
// its default whatever the asset says.
CM_RECORD(GameConfig, startCoins, musicVolume, title)

// Hides GetPath: its asset lives elsewhere.
struct TuningConfig : VornUtils::SingletonScriptable<TuningConfig> {
    int speed = 1;
    // A static function that hides the base one rather than overriding it, so the base has to call
    // it through the derived type.
    static std::string GetPath() { return "tuning/Speed"; }
};
CM_RECORD(TuningConfig, speed)

}  // namespace cfgtest

namespace {

using cfgtest::GameConfig;
namespace fs = std::filesystem;

class SingletonScriptableTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The folder is named after the running test, and it is removed first so files from an
        // earlier run cannot decide which asset is found.
        root_ = fs::path(CM_TEST_BINARY_DIR) / "scriptable_assets" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "config");
        eng::resources::setAssetRoot(root_);
    }
    void TearDown() override {
        // The asset root is shared by the process, so it is put back for the tests that follow.
        eng::resources::setAssetRoot(CM_ASSET_DIR);
        RuntimeTest::TearDown();
    }
    void write(const std::string& rel, const std::string& text) {
        // Creates missing parent folders such as tuning, which SetUp does not make.
        fs::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader reads it.
        std::ofstream(root_ / rel) << text;
    }
    fs::path root_;
};

TEST_F(SingletonScriptableTest, PathIsConfigFolderPlusSimpleTypeName) {
    EXPECT_EQ(GameConfig::GetPath(), "config/GameConfig");
}

TEST_F(SingletonScriptableTest, AndroidVariantIsPreferredOverThePlainAsset) {
    write("config/GameConfig.json", R"({"startCoins": 5, "title": "plain"})");
    write("config/GameConfig_Android.json", R"({"startCoins": 9})");
    GameConfig& c = GameConfig::Instance();
    EXPECT_EQ(c.startCoins, 9);
    EXPECT_EQ(c.title, "cube");  // not in the variant: the field default, nothing mixed in
    // One Load call, although two candidate files exist.
    EXPECT_EQ(c.loads, 1);
}

TEST_F(SingletonScriptableTest, PlainAssetIsReadWhenThereIsNoVariant) {
    write("config/GameConfig.json", R"({"startCoins": 5, "musicVolume": 0.25, "title": "plain"})");
    GameConfig& c = GameConfig::Instance();
    EXPECT_EQ(c.startCoins, 5);
    EXPECT_FLOAT_EQ(c.musicVolume, 0.25f);
    EXPECT_EQ(c.title, "plain");
}

TEST_F(SingletonScriptableTest, UnreadableVariantFallsBackToThePlainAsset) {
    // A variant that exists but does not parse must count as absent, so startCoins comes from the
    // plain file as 5 and not from the default of 100.
    write("config/GameConfig_Android.json", "{ not json");
    write("config/GameConfig.json", R"({"startCoins": 5})");
    EXPECT_EQ(GameConfig::Instance().startCoins, 5);
}

TEST_F(SingletonScriptableTest, MissingAssetGivesFieldDefaultsWithoutWarnings) {
    GameConfig& c = GameConfig::Instance();
    EXPECT_EQ(c.startCoins, 100);
    EXPECT_FLOAT_EQ(c.musicVolume, 0.5f);
    // Load runs even when no asset was found, so a type may rely on it for its setup.
    EXPECT_EQ(c.loads, 1);
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Warning));
}

TEST_F(SingletonScriptableTest, DestroyForgetsTheInstanceAndTheNextOneReloads) {
    write("config/GameConfig.json", R"({"startCoins": 5})");
    // Changes only the object in memory. After Destroy the next instance reads 5 from the file
    // again, so neither the 77 nor the old object is kept.
    GameConfig::Instance().startCoins = 77;
    GameConfig::Destroy();
    EXPECT_FALSE(GameConfig::HasInstance());
    EXPECT_EQ(GameConfig::Instance().startCoins, 5);
}

TEST_F(SingletonScriptableTest, DerivedTypeMayNameItsOwnPath) {
    // Only the path returned by the type's own GetPath has a file, so a lookup under config would
    // leave speed at 1.
    write("tuning/Speed.json", R"({"speed": 4})");
    EXPECT_EQ(cfgtest::TuningConfig::Instance().speed, 4);
}

}  // namespace
