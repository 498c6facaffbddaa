/*
 * Checks how sound clips are loaded, from a plain file path and by resource path through a cache.
 * WAV files are built in memory, written below the test binary directory and loaded back, and the
 * captured log shows how each problem was reported. Log counts are cumulative, so tests that count
 * entries clear the log first.
 */
#include "engine/audio/clip_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "wav_bytes.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"

namespace fs = std::filesystem;

namespace {

int logged(eng::log::Level level) {
    int n = 0;
    // Counts entries of exactly this level; each comparison adds 0 or 1.
    for (const auto& e : eng::log::captured()) n += e.level == level;
    return n;
}

fs::path writeFile(const std::string& name, const std::vector<std::byte>& bytes) {
    fs::path dir = fs::path(CM_TEST_BINARY_DIR) / "audio_clip_store";
    fs::create_directories(dir);
    fs::path p = dir / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p;
}

TEST(ClipStore, LoadsFilesAndReportsBadOnes) {
    auto good = audio_test::WavBytes().fmt(1, 1, 22050, 16).data16({1, 2, 3}).bytes();
    // The header claims 64 bytes but only four follow. At two bytes per mono frame that leaves two
    // frames, which are kept with a warning.
    auto cut = audio_test::WavBytes().fmt(1, 1, 22050, 16).dataClaiming(64, {1, 0, 2, 0}).bytes();
    std::vector<std::byte> junk(40, std::byte{0x41});

    eng::log::clearCaptured();
    auto clip = eng::audio::loadClipFile(writeFile("good.wav", good).string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "good");
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_EQ(eng::log::captured().size(), 0u);

    auto truncated = eng::audio::loadClipFile(writeFile("cut.wav", cut).string());
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->frames(), 2u);
    EXPECT_TRUE(eng::log::contains("cut.wav", eng::log::Level::Warning));

    EXPECT_FALSE(eng::audio::loadClipFile(writeFile("junk.wav", junk).string()));
    EXPECT_TRUE(eng::log::contains("junk.wav", eng::log::Level::Error));
    EXPECT_FALSE(eng::audio::loadClipFile("/nonexistent/dir/x.wav"));
    // The junk file and the missing path make two errors; the truncated file counted only as a
    // warning.
    EXPECT_EQ(logged(eng::log::Level::Error), 2);
}

TEST(ClipStore, CachesByResourcePath) {
    auto a = eng::audio::loadClip("audio/se/put");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "put");
    EXPECT_EQ(eng::audio::loadClip("audio/se/put"), a);
    auto withExtension = eng::audio::loadClip("audio/se/put.wav");
    ASSERT_TRUE(withExtension);
    EXPECT_EQ(withExtension->name(), "put");

    eng::audio::clearClipCache();
    auto reloaded = eng::audio::loadClip("audio/se/put");
    ASSERT_TRUE(reloaded);
    // `a` still holds the old clip, so its address cannot be reused and a different pointer proves
    // a real reload.
    EXPECT_NE(reloaded, a);
}

TEST(ClipStore, MissingOrRefusedClipIsReportedOnce) {
    for (const char* path : {"audio/se/no_such_clip", "../outside/put", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        eng::log::clearCaptured();
        EXPECT_FALSE(eng::audio::loadClip(path));
        // The second request fails as well but must not log again, so the count below stays at
        // one.
        EXPECT_FALSE(eng::audio::loadClip(path));
        EXPECT_EQ(logged(eng::log::Level::Error), 1);
        EXPECT_TRUE(eng::log::contains(path, eng::log::Level::Error));
    }
}

TEST(ClipStore, FollowsTheAssetRoot) {
    fs::path root = fs::path(CM_TEST_BINARY_DIR) / "audio_clip_store_root";
    fs::create_directories(root / "audio" / "se");
    auto bytes = audio_test::WavBytes().fmt(1, 1, 8000, 16).data16({4, 4, 4, 4}).bytes();
    std::ofstream(root / "audio" / "se" / "put.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    auto shipped = eng::audio::loadClip("audio/se/put");
    ASSERT_TRUE(shipped);
    eng::resources::setAssetRoot(root);
    // The cache is deliberately not cleared here: the same path must give the new root's clip even
    // though the shipped one was just loaded.
    auto fixture = eng::audio::loadClip("audio/se/put");
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->frames(), 4u);
    EXPECT_EQ(fixture->sampleRate(), 8000);
    eng::resources::setAssetRoot(CM_ASSET_DIR);
    // With the root restored, the four-frame fixture at 8000 Hz must no longer be returned.
    EXPECT_NE(eng::audio::loadClip("audio/se/put")->sampleRate(), 8000);
}

}  // namespace
