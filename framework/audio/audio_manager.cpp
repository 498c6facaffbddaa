#include "framework/audio/audio_manager.h"

#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip_store.h"
#include "engine/platform/prefs.h"
#include "engine/time/time.h"

namespace VornUtils::Audio {

AudioManager::AudioManager() : curAudioSE("curAudioSE"), curAudioPT("curAudioPT"), curAudioBGM("curAudioBGM") {}

void AudioManager::onCreate() {
    // Headless runs and tests may never have opened a device; opening one here
    // (the null device when headless) makes the first calls recorded too.
    if (!eng::audio::initialized()) eng::audio::init(eng::Application::get().headless());

    eng::Prefs& prefs = eng::Prefs::shared();
    canPlaySound = prefs.getInt(PREF_SOUND, 1) == 1;
    canPlayMusic = prefs.getInt(PREF_MUSIC, 1) == 1;
    volumeSE = 1;
    volumeBGM = 1;
    curAudioSE.setLoop(false);
    curAudioPT.setLoop(false);
    curAudioBGM.setLoop(true);
}

void AudioManager::onUpdate() {
    // Hands finished one-shot voices back; harmless if the application does it too.
    eng::audio::update();
    if (_cacheTags.empty()) return;
    float dt = eng::Time::deltaTime();
    std::vector<std::string> names;
    names.reserve(_cacheTags.size());
    for (const auto& [name, left] : _cacheTags) names.push_back(name);
    for (const std::string& name : names) {
        auto it = _cacheTags.find(name);
        if (it == _cacheTags.end()) continue;
        it->second -= dt;
        if (it->second <= 0) _cacheTags.erase(it);
    }
}

void AudioManager::onDestroy() { KillMusicFade(); }

void AudioManager::KillMusicFade() {
    // Killed, not completed: a fade-out's stop must not reach a track started since.
    if (musicFade_.isActive()) musicFade_.kill();
    musicFade_ = {};
    fadingOut_ = false;
}

void AudioManager::PlayBGM(const std::string& fileName, float volume, bool fade, float fadeTime) {
    // A track that is fading out counts as stopped, so asking for it again brings it back.
    if (fileName == curMusicName && !fadingOut_) return;
    KillMusicFade();

    audioClip = eng::audio::loadClip(PATH_BGM + fileName);
    curAudioBGM.setClip(audioClip);
    float target = volumeBGM * volume;
    // Muted before it starts, so a switched-off track never blips.
    if (!canPlayMusic) curAudioBGM.setMuted(true);
    curAudioBGM.setVolume(fade && fadeTime > 0 ? 0.0f : target);
    curAudioBGM.play();
    curMusicName = fileName;

    if (fade && fadeTime > 0) {
        // Fades in from silence; otherwise the fade would have nothing to do.
        musicFade_ = eng::tween::tweenFloat([this] { return curAudioBGM.volume(); },
                                            [this](float v) { curAudioBGM.setVolume(v); }, target, fadeTime)
                         .target(this);
    }
}

void AudioManager::StopBGM(bool fade, float fadeTime) {
    KillMusicFade();
    if (!fade || fadeTime <= 0) {
        curAudioBGM.stop();
        curMusicName.clear();
        return;
    }
    fadingOut_ = true;
    musicFade_ = eng::tween::tweenFloat([this] { return curAudioBGM.volume(); },
                                        [this](float v) { curAudioBGM.setVolume(v); }, 0.0f, fadeTime)
                     .target(this)
                     .onComplete([this] {
                         curAudioBGM.stop();
                         curMusicName.clear();
                         fadingOut_ = false;
                     });
}

void AudioManager::PauseBGM() {
    volumeBGM = 1;
    curAudioBGM.setMuted(true);
}

void AudioManager::RemuseBGM() {
    volumeBGM = 1;
    if (!canPlayMusic) return;  // stays muted
    curAudioBGM.setMuted(false);
    curAudioBGM.setVolume(RESUME_VOLUME);
}

void AudioManager::Play(const std::string& fileName, float volume, bool onlyOnceStay, float pitch) {
    PlayOn(curAudioSE, fileName, volume, onlyOnceStay, pitch);
}

void AudioManager::PlayPitch(const std::string& fileName, float volume, bool onlyOnceStay, float pitch) {
    PlayOn(curAudioPT, fileName, volume, onlyOnceStay, pitch);
}

void AudioManager::PlayOn(eng::AudioEmitter& channel, const std::string& fileName, float volume, bool onlyOnceStay,
                          float pitch) {
    if (!canPlaySound || volumeSE <= 0) return;
    audioClip = eng::audio::loadClip(PATH_SE + fileName);
    if (!audioClip) return;  // the clip store has reported it
    if (onlyOnceStay) {
        if (_cacheTags.contains(fileName)) return;
        _cacheTags[fileName] = audioClip->length();
    }
    channel.setPitch(pitch);
    channel.playOneShot(audioClip, volume);
}

void AudioManager::DelayPlay(float delayTime, const std::string& fileName, float volume) {
    if (!canPlaySound) return;
    eng::startSequence(this, DelayPlayRoutine(delayTime, fileName, volume));
}

eng::Sequence AudioManager::DelayPlayRoutine(float delayTime, std::string fileName, float volume) {
    co_await eng::wait(delayTime);
    Play(fileName, volume, false, 1);
}

void AudioManager::PlayAtPoint(const std::string& fileName, eng::Vec3 position) {
    if (!canPlaySound || volumeSE <= 0) return;
    audioClip = eng::audio::loadClip(PATH_SE + fileName);
    eng::AudioEmitter::playClipAtPoint(audioClip, position, 1);
}

void AudioManager::DelayPlayAtPoint(float delayTime, const std::string& fileName, eng::Vec3 position) {
    if (!canPlaySound) return;
    eng::startSequence(this, DelayPlayAtPointRoutine(delayTime, fileName, position));
}

eng::Sequence AudioManager::DelayPlayAtPointRoutine(float delayTime, std::string fileName, eng::Vec3 position) {
    co_await eng::wait(delayTime);
    PlayAtPoint(fileName, position);
}

void AudioManager::SetSoundOpen(bool open) {
    canPlaySound = open;
    // Switched off, effects already sounding stop too: the switch is heard at once.
    if (!open) {
        curAudioSE.stop();
        curAudioPT.stop();
    }
    eng::Prefs& prefs = eng::Prefs::shared();
    prefs.setInt(PREF_SOUND, open ? 1 : 0);
    prefs.save();
}

void AudioManager::SetMusicOpen(bool open, bool /*canResume*/) {
    canPlayMusic = open;
    eng::Prefs& prefs = eng::Prefs::shared();
    prefs.setInt(PREF_MUSIC, open ? 1 : 0);
    prefs.save();
    // Only a channel that holds a track (even one whose clip is missing) is touched.
    if (curAudioBGM.clip() || !curMusicName.empty()) curAudioBGM.setMuted(!open);
}

bool AudioManager::IsPlayingSE() const { return curAudioSE.isPlaying(); }

void AudioManager::Stop() {
    curAudioSE.stop();
    curMusicName.clear();
}

}  // namespace VornUtils::Audio
