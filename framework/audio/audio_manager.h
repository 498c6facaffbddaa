// The one place the game plays music and sound effects through. Clips are named
// by short names and loaded from the resource store under PATH_SE / PATH_BGM
// (the store caches them). Three channels on the manager's own object:
//   curAudioSE   effects, overlapping one-shots
//   curAudioPT   effects whose pitch changes (combo steps), kept apart so the
//                ordinary effects never change pitch
//   curAudioBGM  the looping music track
// The player's music and sound switches persist in the preference store under
// "_can_play_music" and "_can_play_sound" (1 on, 0 off, absent = on).
//
//   VornUtils::Audio::AudioManager::Instance().Play("btn_click");
//   VornUtils::Audio::AudioManager::Instance().PlayBGM("mybgm", 0.3f);
#pragma once

#include <map>
#include <string>

#include "engine/audio/clip.h"
#include "engine/audio/emitter.h"
#include "engine/base/math.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "framework/singletons/singleton_component.h"

namespace VornUtils::Audio {

class AudioManager : public SingletonComponent<AudioManager> {
public:
    static constexpr const char* PATH_SE = "audio/se/";
    static constexpr const char* PATH_BGM = "audio/bgm/";
    static constexpr const char* PREF_SOUND = "_can_play_sound";
    static constexpr const char* PREF_MUSIC = "_can_play_music";
    // RemuseBGM brings the music back at this volume, whatever it started at.
    static constexpr float RESUME_VOLUME = 0.6f;

    AudioManager();

    // Music. A track already current is left alone (not restarted).
    void PlayBGM(const std::string& fileName, float volume = 1, bool fade = false, float fadeTime = 0.5f);
    void StopBGM(bool fade = false, float fadeTime = 0.5f);
    // Around full-screen adverts: the track keeps running silently.
    void PauseBGM();
    void RemuseBGM();

    // Effects. volume is used as given; volumeSE <= 0 only silences.
    void Play(const std::string& fileName, float volume = 1, bool onlyOnceStay = false, float pitch = 1);
    void PlayPitch(const std::string& fileName, float volume = 1, bool onlyOnceStay = false, float pitch = 1);
    // After delayTime seconds of game time; dropped if sound is off at the call.
    void DelayPlay(float delayTime, const std::string& fileName, float volume = 1);
    // Once at a world position on a voice of its own, full volume.
    void PlayAtPoint(const std::string& fileName, eng::Vec3 position);
    void DelayPlayAtPoint(float delayTime, const std::string& fileName, eng::Vec3 position);

    // The player's switches, stored at once. Sound switched off also stops the
    // effects sounding on both effect channels. canResume is kept for callers; unused.
    void SetSoundOpen(bool open);
    void SetMusicOpen(bool open, bool canResume = true);

    bool IsPlayingSE() const;
    // Stops the effect channel and forgets the current track's name.
    void Stop();

    // Fields, public as the game reads the switches directly.
    eng::AudioEmitter curAudioSE;
    eng::AudioEmitter curAudioPT;
    eng::AudioEmitter curAudioBGM;
    eng::ClipPtr audioClip;  // the clip most recently loaded
    std::string curMusicName;
    float volumeSE = 1;
    float volumeBGM = 1;
    bool canPlaySound = true;
    bool canPlayMusic = true;
    // Play-once locks: clip name -> seconds of game time left.
    std::map<std::string, float> _cacheTags;

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void PlayOn(eng::AudioEmitter& channel, const std::string& fileName, float volume, bool onlyOnceStay,
                float pitch);
    eng::Sequence DelayPlayRoutine(float delayTime, std::string fileName, float volume);
    eng::Sequence DelayPlayAtPointRoutine(float delayTime, std::string fileName, eng::Vec3 position);
    void KillMusicFade();

    eng::tween::Tween musicFade_;
    bool fadingOut_ = false;  // a fading StopBGM is under way
};

}  // namespace VornUtils::Audio
