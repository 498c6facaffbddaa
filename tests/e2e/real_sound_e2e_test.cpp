// The real sound path, heard: the game runs headless with the bot through
// OpenAL, whose wave backend writes the mix to a file instead of a sound card
// (configured through ALSOFT_CONF). The file must carry sound where cubes were
// launched and merged, and nothing at all with sound and music switched off.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/base/reset.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "scenes/game_setup.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The mix as mono peaks: the largest absolute sample over all channels, per sample frame.
struct Mix {
    int rate = 0;
    std::vector<float> peaks;  // full scale 1

    double seconds() const { return rate ? static_cast<double>(peaks.size()) / rate : 0.0; }
    float loudest(double from, double to) const {
        const auto a = static_cast<size_t>(std::clamp(from, 0.0, seconds()) * rate);
        const auto b = static_cast<size_t>(std::clamp(to, 0.0, seconds()) * rate);
        float m = 0.0f;
        for (size_t i = a; i < b; ++i) m = std::max(m, peaks[i]);
        return m;
    }
};

template <class T>
T readAt(const std::string& bytes, size_t at) {
    T v{};
    if (at + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

// PCM 16-bit or 32-bit float, plain or extensible.
std::optional<Mix> readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
    int format = 0, channels = 0, bits = 0;
    Mix mix;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        size_t size = readAt<uint32_t>(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            format = readAt<uint16_t>(bytes, body);
            channels = readAt<uint16_t>(bytes, body + 2);
            mix.rate = static_cast<int>(readAt<uint32_t>(bytes, body + 4));
            bits = readAt<uint16_t>(bytes, body + 14);
            if (format == 0xFFFE) format = readAt<uint16_t>(bytes, body + 24);  // the sub-format's first bytes
        } else if (id == "data") {
            size = std::min(size, bytes.size() - body);  // a file cut short keeps what it has
            const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            if (frameBytes == 0 || !((format == 1 && bits == 16) || (format == 3 && bits == 32))) return std::nullopt;
            for (size_t f = 0; f + frameBytes <= size; f += frameBytes) {
                float peak = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    const size_t s = body + f + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
                    const float v = bits == 16 ? static_cast<float>(readAt<int16_t>(bytes, s)) / 32768.0f : readAt<float>(bytes, s);
                    peak = std::max(peak, std::fabs(v));
                }
                mix.peaks.push_back(peak);
            }
            return mix;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// OpenAL reads its configuration once per process: one configuration and one
// mix file serve every run of the process, each with its own data directory.
const fs::path& processDir() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "cm-sound-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        const fs::path d = tmpl;
        std::ofstream(d / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << (d / "mix.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", (d / "alsoft.conf").c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(processDir(), ec);
        });
        return d;
    }();
    return dir;
}

class RealSound : public ::testing::Test {
protected:
    void SetUp() override {
        wav = processDir() / "mix.wav";
        dir = processDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);

        // Where OpenAL has no wave backend nothing can be heard: say so and skip.
        eng::audio::Options probe;
        probe.headless = true;
        probe.backend = eng::audio::Backend::OpenAL;
        const bool opened = eng::audio::init(probe);
        eng::audio::shutdown();
        if (!opened || !fs::exists(wav))
            GTEST_SKIP() << "OpenAL Soft's wave backend is not available here: the real sound path cannot be recorded";
        fs::remove(wav);
    }
    void TearDown() override {
        eng::resetAll();
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
        else std::fprintf(stderr, "kept the run's directory: %s (mix: %s)\n", dir.c_str(), wav.c_str());
    }

    void storeSettings(bool sound, bool music) {
        eng::resetAll();
        ASSERT_TRUE(eng::platform::setDataDir(dir / "data"));
        eng::Prefs::resetShared();
        eng::Prefs::shared().setInt(VornUtils::Audio::AudioManager::PREF_SOUND, sound ? 1 : 0);
        eng::Prefs::shared().setInt(VornUtils::Audio::AudioManager::PREF_MUSIC, music ? 1 : 0);
        ASSERT_TRUE(eng::Prefs::shared().flush());
        eng::Prefs::resetShared();
        eng::resetAll();
    }

    // Runs the bot through the real device; the times of launches and merges
    // are kept in seconds since the device opened (where the file starts).
    void play(double seconds) {
        eng::AppOptions o;
        o.headless = true;
        o.realAudio = true;
        o.autoplay = true;
        o.seed = 1;
        o.seconds = seconds;
        o.dataDir = (dir / "data").string();
        eng::Application& app = eng::Application::get();
        const std::string first = cubemerge::setupGame(o);
        app.onStartup([this] {
            deviceOpen = Clock::now();
            realDevice = !eng::audio::usingNullDevice();
            auto since = [this] { return std::chrono::duration<double>(Clock::now() - deviceOpen).count(); };
            using VornEvents::GlobalEvent;
            using VornEvents::GlobalEvents;
            GlobalEvent::Addlistener<>(GlobalEvents::OnFireAnyBlock, this, "launch", [this, since] { launches.push_back(since()); });
            GlobalEvent::Addlistener<eng::Vec3>(GlobalEvents::NEWBLOCKVIDEO, this, "merge",
                                                [this, since](const eng::Vec3&) { merges.push_back(since()); });
        });
        ASSERT_EQ(app.run(o, first), 0);
        ASSERT_TRUE(realDevice) << "the run did not play through OpenAL";
    }

    fs::path dir, wav;
    Clock::time_point deviceOpen;
    bool realDevice = false;
    std::vector<double> launches, merges;
};

// A clip shows in the file within a few mixing periods of its start (earlier
// when the mixer is catching up on a busy machine).
constexpr double kLead = 0.2, kReach = 0.35;
constexpr float kAudible = 0.01f;  // -40 dB of full scale

TEST_F(RealSound, LaunchesAndMergesAreHeardAndNothingElseWithTheMusicOff) {
    storeSettings(/*sound=*/true, /*music=*/false);
    play(6.0);
    ASSERT_FALSE(launches.empty());
    ASSERT_FALSE(merges.empty()) << "the bot made no merge in 6 s";
    const std::optional<Mix> mix = readWav(wav);
    ASSERT_TRUE(mix.has_value()) << "no readable mix in " << wav;
    ASSERT_GT(mix->seconds(), launches.back());

    for (double t : launches) EXPECT_GT(mix->loudest(t - kLead, t + kReach), kAudible) << "launch at " << t << " s is silent";
    for (double t : merges) EXPECT_GT(mix->loudest(t - kLead, t + kReach), kAudible) << "merge at " << t << " s is silent";
    // Before the first launch nothing plays.
    const double first = std::min(launches.front(), merges.front());
    EXPECT_LT(mix->loudest(0.0, first - kLead), 1e-4f) << "sound before the first launch at " << first << " s";
}

TEST_F(RealSound, WithSoundAndMusicOffTheMixIsSilent) {
    storeSettings(/*sound=*/false, /*music=*/false);
    play(4.0);
    ASSERT_FALSE(launches.empty()) << "the game went on: cubes were launched";
    const std::optional<Mix> mix = readWav(wav);
    ASSERT_TRUE(mix.has_value()) << "no readable mix in " << wav;
    EXPECT_GT(mix->seconds(), 3.0);
    EXPECT_EQ(mix->loudest(0.0, mix->seconds()), 0.0f);
}

}  // namespace
