/*
 * Drives the audio manager against a null device and checks the events the audio layer records,
 * rather than listening to output. A temporary data folder holds the stored switches for a test,
 * so restarting the manager or resetting the preferences imitates a new run. Frames are stepped by
 * hand, which makes delays, fades and clip ends predictable. Events are looked up by emitter name,
 * kind or clip, so the tests depend on the channel names the manager uses. The manager is a
 * singleton, and loops over cases recreate it to start from fresh state.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_store.h"
#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/prefs.h"
#include "engine/scene/gameobject.h"
#include "engine/time/time.h"
#include "support/runtime_fixture.h"

using VornUtils::Audio::AudioManager;
using eng::audio::EventKind;

namespace {

class AudioManagerTest : public cmtest::RuntimeTest {
protected:
    // The data folder must be in place before the preferences are reset, so that the next access
    // reads from this empty folder.
    void SetUp() override {
        RuntimeTest::SetUp();
        // mkdtemp replaces the six X's in place and creates the folder, which is why it gets the
        // string's own buffer and why the path is taken from tmpl afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "cm-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_TRUE(eng::platform::setDataDir(dir_));
        eng::Prefs::resetShared();
        // The null device keeps voices on the game's unscaled clock, so clip ends are exact.
        eng::audio::setTimeSource([] { return eng::Time::unscaledTime(); });
        eng::audio::init(true);
    }
    // Scene objects go first, while audio still runs; the clock callback is removed after audio
    // has shut down. Removing the folder with an error code keeps a failed clean-up from throwing.
    void TearDown() override {
        RuntimeTest::TearDown();
        eng::audio::shutdown();
        eng::audio::setTimeSource({});
        eng::Prefs::resetShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static AudioManager& audio() { return AudioManager::Instance(); }
    // A manager made afresh, reading the stored switches again.
    static AudioManager& restartManager() {
        // Destroying at once matters: a deferred destroy could let Instance() return the old
        // manager. The check beforehand avoids creating a manager just to destroy it.
        if (AudioManager::HasInstance()) eng::destroyImmediate(AudioManager::Instance().gameObject());
        return AudioManager::Instance();
    }
    // Returns copies in recorded order, so the result stays valid when the recording is cleared or
    // grows.
    static std::vector<eng::audio::Event> eventsOn(const std::string& emitter, EventKind kind) {
        std::vector<eng::audio::Event> out;
        for (const auto& e : eng::audio::recording())
            if (e.emitterName == emitter && e.kind == kind) out.push_back(e);
        return out;
    }
    // Counts effects from the channels and those played at a point together; music starts are a
    // different kind and are left out.
    static int oneShots(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::audio::recording())
            if ((e.kind == EventKind::OneShot || e.kind == EventKind::PlayAtPoint) && e.clipName == clip) ++n;
        return n;
    }

    std::filesystem::path dir_;
};

// An absent key means on, and a stored value other than 1 means off, so 2 gives off just as 0
// does.
TEST_F(AudioManagerTest, SwitchesAreOnExactlyWhenTheStoredValueIsOne) {
    struct Case {
        int stored;  // -1: key absent
        bool on;
    };
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        eng::Prefs& prefs = eng::Prefs::shared();
        // Removes what the previous case stored; without this the absent-key case would depend on
        // the order of the cases.
        prefs.deleteAll();
        if (c.stored >= 0) {
            prefs.setInt("_can_play_sound", c.stored);
            prefs.setInt("_can_play_music", c.stored);
        }
        // The switches are read when the manager is created, so a new one is needed after the
        // store changes.
        AudioManager& am = restartManager();
        EXPECT_EQ(am.canPlaySound, c.on);
        EXPECT_EQ(am.canPlayMusic, c.on);
        EXPECT_EQ(am.volumeSE, 1);
        EXPECT_EQ(am.volumeBGM, 1);
    }
}

TEST_F(AudioManagerTest, SwitchesPersistAcrossRuns) {
    audio().SetSoundOpen(false);
    audio().SetMusicOpen(false, true);
    // A new run: the store is read back from its file.
    eng::Prefs::resetShared();
    // The fallback of 7 tells a stored 0 from a missing key. The reset before it forces a read
    // from the file, so this also proves that the setters saved.
    EXPECT_EQ(eng::Prefs::shared().getInt("_can_play_sound", 7), 0);
    EXPECT_EQ(eng::Prefs::shared().getInt("_can_play_music", 7), 0);
    AudioManager& am = restartManager();
    EXPECT_FALSE(am.canPlaySound);
    EXPECT_FALSE(am.canPlayMusic);

    am.SetSoundOpen(true);
    am.SetMusicOpen(true);
    eng::Prefs::resetShared();
    EXPECT_TRUE(restartManager().canPlaySound);
    EXPECT_TRUE(AudioManager::Instance().canPlayMusic);
}

// The two effect channels play once, while the music channel loops.
TEST_F(AudioManagerTest, ChannelsLiveOnTheManagersOwnObject) {
    AudioManager& am = audio();
    EXPECT_EQ(am.gameObject()->name(), "[AudioManager]");
    EXPECT_FALSE(am.curAudioSE.loop());
    EXPECT_FALSE(am.curAudioPT.loop());
    EXPECT_TRUE(am.curAudioBGM.loop());
}

// Calls made with sound off are dropped for good, including delayed ones. The wait of 0.5 s is
// longer than their 0.1 s delay, so a late play would show up in the recording.
TEST_F(AudioManagerTest, SoundOffSilencesEveryEffectButNotTheMusic) {
    AudioManager& am = audio();
    am.SetSoundOpen(false);
    am.Play("put");
    am.PlayPitch("combo04", 1, false, 1.2f);
    am.PlayAtPoint("bomb", {1, 2, 3});
    am.DelayPlay(0.1f, "piece", 1);
    am.DelayPlayAtPoint(0.1f, "bomb", {0, 0, 0});
    am.PlayBGM("mybgm", 0.3f);
    // Switching sound back on does not bring dropped delayed plays back.
    am.SetSoundOpen(true);
    stepSeconds(0.5);

    for (const auto& e : eng::audio::recording()) {
        EXPECT_NE(e.kind, EventKind::OneShot) << e.clipName;
        EXPECT_NE(e.kind, EventKind::PlayAtPoint) << e.clipName;
    }
    // The sound switch does not touch music: the track started once and is audible.
    ASSERT_EQ(eventsOn("curAudioBGM", EventKind::Play).size(), 1u);
    EXPECT_TRUE(am.curAudioBGM.isPlaying());
    EXPECT_FALSE(am.curAudioBGM.muted());
}

TEST_F(AudioManagerTest, MusicOffStartsTheTrackMutedAndSwitchingOnMakesItHeard) {
    AudioManager& am = audio();
    am.SetMusicOpen(false);
    // The track really starts although music is off; it is muted, so switching on later unmutes it
    // in place instead of starting it from the beginning.
    am.PlayBGM("mybgm", 0.3f, false, 0.5f);

    auto plays = eventsOn("curAudioBGM", EventKind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipName, "mybgm");
    EXPECT_TRUE(plays[0].muted);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(am.curMusicName, "mybgm");
    step(30);
    EXPECT_TRUE(am.curAudioBGM.isPlaying());  // running silently

    am.SetMusicOpen(true);
    EXPECT_EQ(eventsOn("curAudioBGM", EventKind::Unmute).size(), 1u);
    EXPECT_FALSE(am.curAudioBGM.muted());
    EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.3f);
    // The count of starts is still one after the unmute, which rules out a restart.
    EXPECT_EQ(eventsOn("curAudioBGM", EventKind::Play).size(), 1u);  // not restarted
    EXPECT_EQ(eng::Prefs::shared().getInt("_can_play_music", 7), 1);

    am.SetMusicOpen(false);
    EXPECT_TRUE(am.curAudioBGM.muted());
}

TEST_F(AudioManagerTest, MusicSwitchBeforeAnyTrackChangesOnlyTheSwitchAndTheKey) {
    AudioManager& am = audio();
    // Creating the manager records events of its own, so they are cleared to leave just what the
    // switch causes.
    eng::audio::clearRecording();  // creation set the channels up
    am.SetMusicOpen(false);
    // With no track chosen, the switch leaves the channel alone: no mute event, just the flag and
    // the stored value.
    EXPECT_TRUE(eng::audio::recording().empty());
    EXPECT_FALSE(am.curAudioBGM.muted());
    EXPECT_FALSE(am.canPlayMusic);
    EXPECT_EQ(eng::Prefs::shared().getInt("_can_play_music", 7), 0);
    am.SetMusicOpen(true);
    EXPECT_TRUE(eng::audio::recording().empty());

    am.PlayBGM("mybgm", 0.3f);
    EXPECT_FALSE(am.curAudioBGM.muted());
}

TEST_F(AudioManagerTest, TheCurrentTrackIsNotRestartedUntilStopped) {
    AudioManager& am = audio();
    am.PlayBGM("mybgm", 0.3f);
    stepSeconds(1);
    // Asking for the track that is already current changes nothing; its position of about 1 s
    // shows that it kept running.
    am.PlayBGM("mybgm", 0.3f);
    EXPECT_EQ(eng::audio::recordedPlays("mybgm"), 1);
    EXPECT_GT(am.curAudioBGM.time(), 0.9);  // still where it was

    am.StopBGM(false, 0.5f);
    // An immediate stop clears the current name, and that is what lets the same track start again
    // below.
    EXPECT_EQ(am.curMusicName, "");
    EXPECT_FALSE(am.curAudioBGM.isPlaying());
    am.PlayBGM("mybgm", 0.3f);
    EXPECT_EQ(eng::audio::recordedPlays("mybgm"), 2);
    EXPECT_TRUE(am.curAudioBGM.isPlaying());

    // Another track replaces the current one on the same channel.
    am.PlayBGM("spinbgm", 0.5f);
    EXPECT_EQ(am.curAudioBGM.clip()->name(), "spinbgm");
    EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.5f);
    EXPECT_EQ(am.curMusicName, "spinbgm");
}

// Resuming with music on sets the volume to 0.6, not back to the 0.3 the track was started with.
// With music off, the channel stays muted and keeps 0.3.
TEST_F(AudioManagerTest, AdvertPauseAndResume) {
    struct Case {
        bool musicOn;
        bool mutedAfterResume;
        float volumeAfterResume;
    };
    for (Case c : {Case{true, false, 0.6f}, Case{false, true, 0.3f}}) {
        SCOPED_TRACE(c.musicOn);
        // Cleared for each case, because the check for a single start at the end would otherwise
        // count the previous case too.
        eng::audio::clearRecording();
        AudioManager& am = restartManager();
        am.SetMusicOpen(c.musicOn);
        am.PlayBGM("mybgm", 0.3f);
        am.PauseBGM();
        EXPECT_TRUE(am.curAudioBGM.muted());
        stepSeconds(0.5);
        EXPECT_TRUE(am.curAudioBGM.isPlaying());  // the track keeps running under the advert
        am.RemuseBGM();
        EXPECT_EQ(am.curAudioBGM.muted(), c.mutedAfterResume);
        EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), c.volumeAfterResume);
        EXPECT_EQ(am.volumeBGM, 1);
        EXPECT_EQ(eng::audio::recordedPlays("mybgm"), 1);
    }
}

// Starting another track while paused must not end the pause: the new one runs muted until the
// resume, which also replaces its volume of 0.5 with 0.6.
TEST_F(AudioManagerTest, APauseMuteOutlastsANewTrackUntilResumed) {
    AudioManager& am = audio();
    am.PlayBGM("mybgm", 0.3f);
    am.PauseBGM();
    am.PlayBGM("spinbgm", 0.5f);
    EXPECT_TRUE(am.curAudioBGM.muted());
    am.RemuseBGM();
    EXPECT_FALSE(am.curAudioBGM.muted());
    EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.6f);
}

// The first play stores a lock under the clip's name. At 1.0 s the 2.0 s lock still blocks a
// repeat, and at 2.1 s it has gone, so the third play counts.
TEST_F(AudioManagerTest, PlayOnceLocksTheNameForTheClipsLengthInGameTime) {
    ASSERT_NEAR(eng::audio::loadClip("audio/se/game_over_cartoon")->length(), 2.0f, 1e-3);
    AudioManager& am = audio();
    am.Play("game_over_cartoon", 1, true, 1);
    EXPECT_FLOAT_EQ(am._cacheTags.at("game_over_cartoon"), 2.0f);
    stepSeconds(1.0);
    am.Play("game_over_cartoon", 1, true, 1);
    EXPECT_EQ(oneShots("game_over_cartoon"), 1);
    am.Play("game_over_cartoon");  // without the option the lock does not apply
    EXPECT_EQ(oneShots("game_over_cartoon"), 2);

    stepSeconds(1.1);
    EXPECT_TRUE(am._cacheTags.empty());
    am.Play("game_over_cartoon", 1, true, 1);
    EXPECT_EQ(oneShots("game_over_cartoon"), 3);
}

// At scale 0, sixty frames add no game time, so the lock holds. At 0.5, forty frames of 1/60 s add
// 40 / 60 × 0.5 = 0.33 s, just over the clip's 0.3 s.
TEST_F(AudioManagerTest, PlayOnceLockFollowsTheTimeScale) {
    AudioManager& am = audio();
    am.Play("put", 1, true, 1);  // 0.3 s
    eng::Time::setTimeScale(0);
    step(60);
    am.Play("put", 1, true, 1);
    EXPECT_EQ(oneShots("put"), 1);
    eng::Time::setTimeScale(0.5f);
    step(40);  // 0.33 s of game time
    am.Play("put", 1, true, 1);
    EXPECT_EQ(oneShots("put"), 2);
}

// A play needs sound on both at the call and when the delay ends. Switching on in between does not
// revive a call made while it was off.
TEST_F(AudioManagerTest, DelayPlayWaitsGameTimeAndChecksTheSwitchAtBothEnds) {
    struct Case {
        bool onAtCall, onAtEnd;
        int plays;
    };
    for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.onAtCall << c.onAtEnd);
        eng::audio::clearRecording();
        AudioManager& am = restartManager();
        am.SetSoundOpen(c.onAtCall);
        double start = eng::Time::time();
        am.DelayPlay(0.5f, "piece", 0.8f);
        stepSeconds(0.25);
        am.SetSoundOpen(c.onAtEnd);
        // 0.25 + 0.2 = 0.45 s is still short of the 0.5 s delay; the next step reaches 0.55 s.
        stepSeconds(0.2);
        EXPECT_EQ(oneShots("piece"), 0);
        stepSeconds(0.1);
        // Stops here on a wrong count, because at(0) below needs a recorded shot.
        ASSERT_EQ(oneShots("piece"), c.plays);
        if (c.plays) {
            auto shot = eventsOn("curAudioSE", EventKind::OneShot).at(0);
            // The delay can end only on a frame, so the shot may come up to one frame of 1/60 s
            // late.
            EXPECT_NEAR(shot.time - start, 0.5, 1.0 / 60 + 1e-6);
            EXPECT_FLOAT_EQ(shot.volume, 0.8f);
            EXPECT_FLOAT_EQ(shot.pitch, 1.0f);
        }
    }
}

TEST_F(AudioManagerTest, PendingDelayedPlaysRunIndependently) {
    // The chip sequence: the i-th after 1.0 + 0.2 * i seconds.
    AudioManager& am = audio();
    double start = eng::Time::time();
    for (int i = 0; i < 5; ++i) am.DelayPlay(1.0f + 0.2f * i, "piece", 1);
    // The last play is due at 1.0 + 0.2 × 4 = 1.8 s, so 2.0 s covers the whole sequence.
    stepSeconds(2.0);
    auto shots = eventsOn("curAudioSE", EventKind::OneShot);
    ASSERT_EQ(shots.size(), 5u);
    // The shots are compared by index, so they must also arrive in the order of their delays.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(shots[i].time - start, 1.0 + 0.2 * i, 1.0 / 60 + 1e-6) << i;
}

// Pitch belongs to a channel, so pitched plays have their own. A plain play straight afterwards
// still goes out at 1.0.
TEST_F(AudioManagerTest, PitchedPlaysChangeOnlyThePitchedChannel) {
    AudioManager& am = audio();
    am.PlayPitch("combo04", 1, false, 1.15f);
    am.Play("put");
    auto pitched = eventsOn("curAudioPT", EventKind::OneShot);
    auto plain = eventsOn("curAudioSE", EventKind::OneShot);
    ASSERT_EQ(pitched.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(pitched[0].clipName, "combo04");
    EXPECT_FLOAT_EQ(pitched[0].pitch, 1.15f);
    EXPECT_EQ(plain[0].clipName, "put");
    EXPECT_FLOAT_EQ(plain[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(am.curAudioSE.pitch(), 1.0f);
}

TEST_F(AudioManagerTest, VolumeSeOfZeroSilencesEffects) {
    AudioManager& am = audio();
    am.volumeSE = 0;
    am.Play("put");
    am.PlayPitch("combo00");
    am.PlayAtPoint("bomb", {0, 0, 0});
    // The sum covers the three ways of playing at once; a single shot from one of them would make
    // it non-zero.
    EXPECT_EQ(oneShots("put") + oneShots("combo00") + oneShots("bomb"), 0);
    am.volumeSE = 0.5f;  // only gates: the given volume is used as it is
    am.Play("put", 0.9f);
    EXPECT_FLOAT_EQ(eventsOn("curAudioSE", EventKind::OneShot).at(0).volume, 0.9f);
}

TEST_F(AudioManagerTest, PlayAtPointUsesItsOwnVoiceAtFullVolume) {
    AudioManager& am = audio();
    am.DelayPlayAtPoint(0.2f, "bomb", {1, 2, 3});
    stepSeconds(0.25);
    std::vector<eng::audio::Event> atPoint;
    for (const auto& e : eng::audio::recording())
        if (e.kind == EventKind::PlayAtPoint) atPoint.push_back(e);
    ASSERT_EQ(atPoint.size(), 1u);
    EXPECT_EQ(atPoint[0].clipName, "bomb");
    EXPECT_FLOAT_EQ(atPoint[0].volume, 1.0f);
    EXPECT_EQ(atPoint[0].position, (eng::Vec3{1, 2, 3}));
    // An emitter id of 0 means that no channel owns the sound, which is why IsPlayingSE() stays
    // false although the effect has just started.
    EXPECT_EQ(atPoint[0].emitterId, 0);
    EXPECT_FALSE(am.IsPlayingSE());
}

TEST_F(AudioManagerTest, IsPlayingSeFollowsTheClipAndStopEndsIt) {
    AudioManager& am = audio();
    am.PlayBGM("mybgm", 0.3f);
    am.Play("put");  // 0.3 s
    EXPECT_TRUE(am.IsPlayingSE());
    // Just longer than the 0.3 s clip, so the effect channel has finished by itself while the
    // music still plays.
    stepSeconds(0.35);
    EXPECT_FALSE(am.IsPlayingSE());

    am.Play("game_over_cartoon");
    am.Stop();
    EXPECT_FALSE(am.IsPlayingSE());
    // Stop forgets the track's name but leaves the music channel alone.
    EXPECT_EQ(am.curMusicName, "");
    EXPECT_TRUE(am.curAudioBGM.isPlaying());
}

// Halfway through the fade the volume lies between 0 and 0.3 and the track still plays; at 0.55 s
// the fade is over and the track has stopped.
TEST_F(AudioManagerTest, FadedStopEndsTheTrackWhenTheFadeCompletes) {
    AudioManager& am = audio();
    am.PlayBGM("mybgm", 0.3f);
    am.StopBGM(true, 0.5f);
    stepSeconds(0.25);
    EXPECT_TRUE(am.curAudioBGM.isPlaying());
    EXPECT_LT(am.curAudioBGM.volume(), 0.3f);
    EXPECT_GT(am.curAudioBGM.volume(), 0.0f);
    stepSeconds(0.3);
    EXPECT_FALSE(am.curAudioBGM.isPlaying());
    EXPECT_EQ(am.curMusicName, "");
}

// A new track must cancel the running fade; otherwise the fade's end at 0.5 s would stop it. The
// list includes the same track again, which must count as a new start rather than as already
// playing.
TEST_F(AudioManagerTest, ATrackStartedDuringAFadedStopKeepsPlaying) {
    for (const char* next : {"spinbgm", "mybgm"}) {
        SCOPED_TRACE(next);
        AudioManager& am = restartManager();
        am.PlayBGM("mybgm", 0.3f);
        am.StopBGM(true, 0.5f);
        stepSeconds(0.2);
        am.PlayBGM(next, 0.5f);
        // Goes well past the moment when the old fade would have ended.
        stepSeconds(1.0);
        EXPECT_TRUE(am.curAudioBGM.isPlaying());
        EXPECT_EQ(am.curMusicName, next);
        EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.5f);
    }
}

TEST_F(AudioManagerTest, FadedPlayRisesFromSilenceToTheTrackVolume) {
    AudioManager& am = audio();
    am.PlayBGM("mybgm", 0.3f, true, 0.5f);
    // The volume is 0 straight after the call, before a frame has run, so the start is not heard
    // at full volume.
    EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.0f);
    stepSeconds(0.25);
    EXPECT_GT(am.curAudioBGM.volume(), 0.0f);
    EXPECT_LT(am.curAudioBGM.volume(), 0.3f);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(am.curAudioBGM.volume(), 0.3f);
}

TEST_F(AudioManagerTest, MissingClipsPlayNothingAndAreReported) {
    AudioManager& am = audio();
    am.Play("no_such_clip", 1, true, 1);
    am.Play("no_such_clip");
    am.PlayPitch("no_such_clip");
    am.PlayAtPoint("no_such_clip", {0, 0, 0});
    EXPECT_EQ(eng::audio::recordedPlays("no_such_clip"), 0);
    // A clip that cannot be loaded leaves no play-once lock behind.
    EXPECT_TRUE(am._cacheTags.empty());
    EXPECT_TRUE(eng::log::contains("no_such_clip", eng::log::Level::Error));

    am.PlayBGM("no_such_track", 0.3f);
    // The name is stored even though nothing plays, and it does not keep the next good track from
    // starting.
    EXPECT_EQ(am.curMusicName, "no_such_track");
    EXPECT_FALSE(am.curAudioBGM.isPlaying());
    am.PlayBGM("mybgm", 0.3f);  // a good track after a bad one plays
    EXPECT_TRUE(am.curAudioBGM.isPlaying());
}

TEST_F(AudioManagerTest, WorksHeadlessWhenNoDeviceWasOpened) {
    // Undoes the start made in SetUp, so that creating the manager has to bring audio up by
    // itself, on the null device.
    eng::audio::shutdown();
    ASSERT_FALSE(eng::audio::initialized());
    AudioManager& am = audio();
    EXPECT_TRUE(eng::audio::initialized());
    EXPECT_TRUE(eng::audio::usingNullDevice());
    am.SetMusicOpen(false);
    am.PlayBGM("mybgm", 0.3f);
    am.Play("put");
    // Events are recorded as usual in this state, including the start of the muted track.
    EXPECT_EQ(eventsOn("curAudioBGM", EventKind::Play).size(), 1u);
    EXPECT_EQ(oneShots("put"), 1);
}

}  // namespace
