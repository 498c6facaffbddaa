// Checks the clips in assets/audio as they ship: they decode cleanly, do not clip, start
// and end without a click, loops join up, and together they stay small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/clip_store.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAudioDir = fs::path(CM_SOURCE_DIR) / "assets" / "audio";

// Music and clips named *_loop are played looping.
bool isLoop(const fs::path& p) {
    return p.parent_path().filename() == "bgm" || p.stem().string().ends_with("_loop");
}

std::vector<fs::path> shippedClips() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(kAudioDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".wav") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

int amplitude(const eng::AudioClip& c, std::size_t frame) {
    int m = 0;
    for (int ch = 0; ch < c.channels(); ++ch) m = std::max(m, std::abs(int(c.sample(frame, ch))));
    return m;
}

TEST(ShippedClips, DecodeCleanlyAndBehave) {
    auto clips = shippedClips();
    ASSERT_FALSE(clips.empty()) << "no clips under " << kAudioDir;
    eng::log::clearCaptured();
    std::uintmax_t total = 0;
    for (const fs::path& p : clips) {
        SCOPED_TRACE(p.string());
        total += fs::file_size(p);
        auto clip = eng::audio::loadClipFile(p.string());
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 60.0f);

        int peak = 0;
        int maxStep = 0;
        for (std::size_t f = 0; f < clip->frames(); ++f) {
            peak = std::max(peak, amplitude(*clip, f));
            if (f > 0) maxStep = std::max(maxStep, std::abs(clip->sample(f, 0) - clip->sample(f - 1, 0)));
        }
        EXPECT_LT(peak, 32000) << "clipped or too hot";
        EXPECT_GT(peak, 3000) << "nearly silent";
        int lastFrame = static_cast<int>(clip->frames()) - 1;
        if (isLoop(p)) {
            // The jump from the last sample back to the first is no larger than steps inside the clip.
            int wrapStep = std::abs(clip->sample(0, 0) - clip->sample(std::size_t(lastFrame), 0));
            EXPECT_LE(wrapStep, maxStep / 2) << "loop does not join";
        } else {
            EXPECT_LT(amplitude(*clip, 0), 300) << "starts with a click";
            EXPECT_LT(amplitude(*clip, std::size_t(lastFrame)), 300) << "ends with a click";
        }
    }
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace
