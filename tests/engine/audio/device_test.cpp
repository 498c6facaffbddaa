/*
 * Opens the audio module through init in several ways and checks which device is left running.
 * When opening fails, init returns false and the null device takes over: it is silent but still
 * records plays, and one warning is logged. Asking for no sound gives the same result without the
 * warning. The log capture and the recording are shared by the whole process, so tests that count
 * warnings clear the log just before init, and the recording counts rely on init emptying it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/emitter.h"
#include "engine/audio/listener.h"
#include "engine/base/log.h"

namespace {

// Counts only warnings whose context is "audio", so messages from other modules cannot upset a
// test.
int audioWarnings() {
    int n = 0;
    for (const auto& e : eng::log::captured()) n += e.level == eng::log::Level::Warning && e.context == "audio";
    return n;
}

// Expects exactly one "blip", which holds only if the preceding init began a new recording.
void expectSilentButRecording() {
    EXPECT_TRUE(eng::audio::usingNullDevice());
    EXPECT_TRUE(eng::audio::recordingEnabled());
    eng::AudioEmitter e("after-fallback");
    e.playOneShot(eng::AudioClip::silence("blip", 0.5));
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(eng::audio::recordedPlays("blip"), 1);
}

TEST(Device, FailingToOpenFallsBackWithOneWarning) {
    eng::log::clearCaptured();
    eng::audio::Options o;
    o.failOpenForTesting = true;
    EXPECT_FALSE(eng::audio::init(o));
    EXPECT_EQ(audioWarnings(), 1);
    expectSilentButRecording();
}

TEST(Device, EnvironmentCanForceTheFallback) {
    setenv("CM_AUDIO_FAIL_OPEN", "1", 1);
    eng::log::clearCaptured();
    EXPECT_FALSE(eng::audio::init(false));
    EXPECT_EQ(audioWarnings(), 1);
    expectSilentButRecording();
}

TEST(Device, UnknownDeviceNameFallsBack) {
    eng::log::clearCaptured();
    eng::audio::Options o;
    o.deviceName = "no such output device";
    EXPECT_FALSE(eng::audio::init(o));
    EXPECT_EQ(audioWarnings(), 1);
    expectSilentButRecording();
}

TEST(Device, HeadlessAndExplicitNullAreQuiet) {
    eng::audio::Options explicitNull;
    explicitNull.backend = eng::audio::Backend::Null;
    for (bool headless : {true, false}) {
        eng::log::clearCaptured();
        bool real = headless ? eng::audio::init(true) : eng::audio::init(explicitNull);
        EXPECT_FALSE(real);
        EXPECT_EQ(audioWarnings(), 0);
        expectSilentButRecording();
    }
}

TEST(Device, InitStartsAFreshRecording) {
    eng::audio::init(true);
    eng::AudioEmitter e;
    e.playOneShot(eng::AudioClip::silence("x", 1));
    ASSERT_EQ(eng::audio::recording().size(), 1u);
    eng::audio::init(true);
    EXPECT_TRUE(eng::audio::recording().empty());
}

// OpenAL Soft's "no output" backend mixes in real time without a sound card, so the
// real device path runs here: sources, buffers, states and offsets.
TEST(Device, OpenALPlaysThroughItsNoOutputBackend) {
    // Has to be set before init, which is what opens OpenAL.
    setenv("ALSOFT_DRIVERS", "null", 1);
    eng::log::clearCaptured();
    if (!eng::audio::init(false)) GTEST_SKIP() << "OpenAL has no usable backend here (or was set up earlier in this process)";
    EXPECT_FALSE(eng::audio::usingNullDevice());
    EXPECT_FALSE(eng::audio::recordingEnabled());
    EXPECT_EQ(audioWarnings(), 0);

    // 2205 frames of two interleaved channels make 4410 samples, and 2205 / 22050 Hz gives the 0.1
    // s.
    std::vector<int16_t> tone(2205 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.3));
    auto stereo = eng::AudioClip::fromSamples("tone", 22050, 2, tone);  // 0.1 s

    eng::AudioListener::setPosition({0, 1, -10});
    eng::AudioListener::setRotation(eng::Quat::euler(10, 0, 0));
    eng::AudioEmitter e("real");
    e.setClip(stereo);
    e.setSpatial(true);
    e.setPosition({1, 0, 0});
    e.setPitch(1.2f);
    e.setVolume(0.5f);
    e.play();
    e.playOneShot(stereo, 0.5f);
    e.playOneShot(stereo, 0.5f);
    EXPECT_TRUE(e.isPlaying());
    e.pause();
    EXPECT_FALSE(e.isPlaying());
    e.unpause();
    eng::AudioEmitter::playClipAtPoint(stereo, {0, 0, 5});

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // This device runs in real time, so the test waits and calls update itself. The deadline turns
    // a voice that never ends into a failed check instead of a hang.
    while (e.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        eng::audio::update();
    }
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(e.time(), 0);

    // Playing a paused clip starts it over (OpenAL alone would resume it).
    auto second = eng::AudioClip::silence("second", 1.0);
    e.setClip(second);
    e.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    e.pause();
    // Pitch is still 1.2, so 300 ms covers about 0.36 s of the clip; 0.15 leaves room for a slow
    // start. A resumed clip would still be past 0.15, so a time below 0.1 after play proves a
    // restart.
    EXPECT_GT(e.time(), 0.15);
    e.play();
    EXPECT_LT(e.time(), 0.1);

    e.setClip(stereo);
    e.setLoop(true);
    e.play();
    // At pitch 1.2 this is about 0.3 s of clip time, three passes of the tone.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(e.isPlaying());  // looped past its 0.1 s length
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    eng::audio::shutdown();
    EXPECT_EQ(eng::log::errorCount(), 0);
}

}  // namespace
