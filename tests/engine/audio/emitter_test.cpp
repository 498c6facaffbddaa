/*
 * Checks emitter playback against a simulated clock instead of real time. The tests start sounds,
 * move the clock by exact amounts and ask isPlaying and time what is left, mostly just before and
 * just after a computed end. What was played is read back from the recording, where each event
 * holds the clip name, volume, pitch and flags in force at that moment. A few tests reach the null
 * device itself to count or limit its voices.
 */
#include "engine/audio/emitter.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/null_device.h"
#include "engine/audio/system.h"
#include "engine/base/log.h"

using eng::AudioEmitter;
using eng::audio::EventKind;

namespace {

class Emitter : public audio_test::NullAudio {
protected:
    // The reference form of dynamic_cast throws std::bad_cast if another kind of device is open,
    // so the test fails at once instead of using the wrong type.
    eng::audio::NullDevice& nullDevice() { return dynamic_cast<eng::audio::NullDevice&>(eng::audio::detail::device()); }
};

TEST_F(Emitter, PlaysForTheClipLengthAtItsPitch) {
    struct Case {
        float pitch;
        double lastPlaying, firstStopped;  // seconds after play
    };
    // A clip lasts its length divided by its pitch: 2 / 1 = 2 s, 2 / 2 = 1 s and 2 / 0.5 = 4 s.
    // The two bounds lie 0.05 s either side of that end.
    for (Case c : {Case{1, 1.95, 2.05}, Case{2, 0.95, 1.05}, Case{0.5, 3.95, 4.05}}) {
        SCOPED_TRACE(c.pitch);
        AudioEmitter e("e");
        e.setClip(clip("two", 2));
        e.setPitch(c.pitch);
        e.play();
        double start = clock;
        advance(c.lastPlaying);
        EXPECT_TRUE(e.isPlaying());
        // time() counts clip seconds, not clock seconds: 0.95 s at pitch 2 is position 1.9.
        EXPECT_NEAR(e.time(), c.lastPlaying * c.pitch, 1e-6);
        // Sets the clock directly instead of calling advance, so the queries themselves have to
        // notice that the clip is over.
        clock = start + c.firstStopped;
        EXPECT_FALSE(e.isPlaying());
        EXPECT_EQ(e.time(), 0);
    }
}

TEST_F(Emitter, PitchChangeMidPlayAppliesFromThatMoment) {
    AudioEmitter e;
    e.setClip(clip("two", 2));
    e.play();
    advance(1);
    e.setPitch(2);  // one clip second left, now played in half a second
    advance(0.45);
    EXPECT_TRUE(e.isPlaying());
    advance(0.1);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(Emitter, LoopKeepsPlayingAndWrapsUntilLoopIsCleared) {
    AudioEmitter e;
    e.setLoop(true);
    e.setClip(clip("two", 2));
    e.play();
    advance(5);
    EXPECT_TRUE(e.isPlaying());
    // Five seconds into a two-second loop is two full passes plus one second.
    EXPECT_NEAR(e.time(), 1, 1e-6);
    e.setLoop(false);  // finishes the pass it is in
    // One second of the pass remains, so 0.9 s falls inside it and 1.1 s beyond it.
    advance(0.9);
    EXPECT_TRUE(e.isPlaying());
    advance(0.2);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(Emitter, PlayRestartsAndSetTimeSeeks) {
    AudioEmitter e;
    e.setClip(clip("two", 2));
    e.play();
    advance(1.5);
    e.play();
    EXPECT_EQ(e.time(), 0);
    // From 1.8 the position goes to 1.9 and then to 2.1, past the two-second end.
    e.setTime(1.8);
    advance(0.1);
    EXPECT_NEAR(e.time(), 1.9, 1e-6);
    advance(0.2);
    EXPECT_FALSE(e.isPlaying());
    e.setTime(1);  // a stopped clip does not move
    EXPECT_EQ(e.time(), 0);
    e.play();
    advance(0.5);
    e.pause();
    e.play();  // restarts rather than resumes
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(e.time(), 0);
}

TEST_F(Emitter, PauseFreezesEverythingUntilUnpaused) {
    AudioEmitter e("paused");
    e.setClip(clip("two", 2));
    e.play();
    e.playOneShot(clip("shot", 1));
    advance(0.5);
    e.pause();
    EXPECT_FALSE(e.isPlaying());
    // Longer than either sound, so both would be over if paused time counted.
    advance(10);
    EXPECT_FALSE(e.isPlaying());
    e.unpause();
    EXPECT_TRUE(e.isPlaying());
    EXPECT_NEAR(e.time(), 0.5, 1e-6);
    advance(0.6);  // the one-shot had 0.5 s left and is over; the clip goes on
    EXPECT_TRUE(e.isPlaying());
    // The clip stood at 0.5 and has since run 0.6 s; one more second takes it to 2.1, past its
    // end.
    advance(1);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(eventsOf(EventKind::Pause).size(), 1u);
    EXPECT_EQ(eventsOf(EventKind::Unpause).size(), 1u);
}

TEST_F(Emitter, OneShotsOverlapAndShareTheEmitterVolume) {
    AudioEmitter e("se");
    e.setVolume(0.5f);
    e.playOneShot(clip("a", 1), 0.8f);
    advance(0.5);
    e.playOneShot(clip("b", 1));
    EXPECT_TRUE(e.isPlaying());
    // The first shot runs from 0 to 1 s and the second from 0.5 to 1.5 s; the checks fall at 1.1
    // and 1.6 s.
    advance(0.6);  // a is over, b is not
    EXPECT_TRUE(e.isPlaying());
    advance(0.5);
    EXPECT_FALSE(e.isPlaying());

    auto shots = eventsOf(EventKind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clipName, "a");
    // The recorded volume is the product of both factors: 0.5 * 0.8 = 0.4. The second shot passes
    // no scale and gets the plain emitter volume.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_EQ(shots[1].clipName, "b");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
    EXPECT_DOUBLE_EQ(shots[1].time - shots[0].time, 0.5);
    EXPECT_EQ(shots[1].emitterName, "se");
    EXPECT_EQ(shots[1].emitterId, e.id());
}

TEST_F(Emitter, OneShotBeyondThePoolReplacesTheOldest) {
    AudioEmitter e;
    e.playOneShot(clip("long", 10));
    // Together with the long shot this starts one more than kMaxOneShots. The small advance gives
    // each shot its own start time, so it is clear which is the oldest.
    for (int i = 0; i < AudioEmitter::kMaxOneShots; ++i) {
        advance(0.01);
        e.playOneShot(clip("short", 1));
    }
    advance(1.5);  // had the long one survived it would still sound
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(Emitter, PitchAppliesToOneShotsStillSounding) {
    AudioEmitter e;
    e.playOneShot(clip("two", 2));
    advance(1);
    e.setPitch(3);
    // One clip second is left, which at pitch 3 lasts a third of a second: 0.3 s is before the
    // end, 0.4 s after it.
    advance(0.3);
    EXPECT_TRUE(e.isPlaying());
    advance(0.1);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(Emitter, MuteVolumeAndPitchAreRecordedOnChangeOnly) {
    AudioEmitter e("bgm");
    e.setClip(clip("tune", 5));
    e.setLoop(true);
    e.setMuted(true);
    e.setMuted(true);
    e.play();
    EXPECT_TRUE(e.isPlaying());  // muted playback runs silently
    e.setVolume(0.3f);
    e.setVolume(0.3f);
    e.setVolume(7);  // clamped
    e.setPitch(1);   // unchanged
    e.setPitch(1.5f);
    e.setMuted(false);

    using K = EventKind;
    std::vector<K> kinds;
    for (const auto& ev : eng::audio::recording()) kinds.push_back(ev.kind);
    // The repeated mute, the repeated 0.3 and the unchanged pitch leave no event, and neither does
    // setClip. The second Volume is the 7 clamped to 1.
    EXPECT_EQ(kinds, (std::vector<K>{K::Loop, K::Mute, K::Play, K::Volume, K::Volume, K::Pitch, K::Unmute}));

    auto plays = eventsOf(K::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].muted);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].clipName, "tune");
    auto vols = eventsOf(K::Volume);
    EXPECT_FLOAT_EQ(vols[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(vols[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(eventsOf(K::Pitch)[0].pitch, 1.5f);
    EXPECT_FALSE(eventsOf(K::Unmute)[0].muted);
}

TEST_F(Emitter, StopSilencesClipAndOneShots) {
    AudioEmitter e;
    e.setClip(clip("tune", 5));
    e.play();
    e.playOneShot(clip("shot", 5));
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    // One stop call gives one event although two sounds end, and it names the clip set on the
    // emitter, not the one-shot.
    EXPECT_EQ(eventsOf(EventKind::Stop).size(), 1u);
    EXPECT_EQ(eventsOf(EventKind::Stop)[0].clipName, "tune");
}

TEST_F(Emitter, ChangingTheClipStopsTheOldOne) {
    AudioEmitter e;
    e.setClip(clip("a", 5));
    e.play();
    e.setClip(clip("b", 5));
    EXPECT_FALSE(e.isPlaying());
    e.play();
    EXPECT_EQ(eventsOf(EventKind::Play).back().clipName, "b");
}

TEST_F(Emitter, PlayWithoutAClipWarnsOnceAndRecordsNothing) {
    eng::log::clearCaptured();
    AudioEmitter e("empty");
    e.play();
    e.play();
    // A null one-shot is tolerated too, and all three calls together may log only the one warning.
    e.playOneShot(nullptr);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_TRUE(eng::audio::recording().empty());
    int warnings = 0;
    for (const auto& l : eng::log::captured()) warnings += l.level == eng::log::Level::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Emitter, FinishedVoicesAreHandedBackEachFrame) {
    auto shot = clip("tick", 0.1);
    AudioEmitter e;
    // Each pass starts two 0.1 s sounds and then lets 0.2 s go by, so both end before the next
    // pass. Twenty passes give 40 plays, and no voice may still be held afterwards.
    for (int i = 0; i < 20; ++i) {
        e.playOneShot(shot);
        eng::AudioEmitter::playClipAtPoint(shot, {1, 2, 3}, 0.7f);
        advance(0.2);
    }
    EXPECT_EQ(nullDevice().liveVoices(), 0);
    EXPECT_EQ(eng::audio::recordedPlays("tick"), 40);
    auto atPoint = eventsOf(EventKind::PlayAtPoint);
    EXPECT_EQ(atPoint[0].position, (eng::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(atPoint[0].volume, 0.7f);
    // A sound played at a point belongs to no emitter and is recorded with id 0.
    EXPECT_EQ(atPoint[0].emitterId, 0);
}

TEST_F(Emitter, NoFreeVoiceDropsTheSoundWithOneWarning) {
    // The first emitter takes the only voice, so both plays of the second one fail. They must
    // leave no play in the recording and just one log entry between them.
    nullDevice().setVoiceLimit(1);
    eng::log::clearCaptured();
    AudioEmitter a, b;
    a.setClip(clip("a", 5));
    b.setClip(clip("b", 5));
    a.play();
    b.play();
    b.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(eng::audio::recordedPlays("b"), 0);
    EXPECT_EQ(eng::log::captured().size(), 1u);
}

// Closing the device ends the sound, and reopening does not bring it back. The emitter object
// keeps its clip and volume, so a plain play works again on the new device.
TEST_F(Emitter, SurvivesTheDeviceClosingAndReopening) {
    AudioEmitter e;
    e.setClip(clip("tune", 5));
    e.setVolume(0.4f);
    e.play();
    eng::audio::shutdown();
    EXPECT_FALSE(e.isPlaying());
    eng::audio::init(true);
    EXPECT_FALSE(e.isPlaying());
    e.play();
    EXPECT_TRUE(e.isPlaying());
    EXPECT_FLOAT_EQ(eventsOf(EventKind::Play).back().volume, 0.4f);
}

// Uses plain TEST without the fixture, and nothing here calls init: using the emitter has to open
// the device by itself.
TEST(EmitterWithoutInit, OpensTheNullDeviceOnFirstUse) {
    eng::AudioEmitter e;
    e.setClip(eng::AudioClip::silence("s", 1));
    e.play();
    EXPECT_TRUE(eng::audio::initialized());
    EXPECT_TRUE(eng::audio::usingNullDevice());
    EXPECT_TRUE(e.isPlaying());
    EXPECT_EQ(eng::audio::recordedPlays("s"), 1);
}

}  // namespace
