// A sound emitter: one clip played on demand (looping or not), plus any number of
// overlapping one-shots, all sharing the emitter's volume, pitch and mute. A plain
// object: whoever owns it sets its position. Emitters are non-spatial (heard at the
// listener, unattenuated) unless made spatial.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/base/math.h"

namespace eng {

class AudioEmitter {
public:
    // At most this many one-shots sound at once; a new one beyond it replaces the oldest.
    static constexpr int kMaxOneShots = 8;

    explicit AudioEmitter(std::string name = {});
    ~AudioEmitter();
    AudioEmitter(const AudioEmitter&) = delete;
    AudioEmitter& operator=(const AudioEmitter&) = delete;

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Changing the clip stops the clip playing (one-shots go on).
    void setClip(ClipPtr clip);
    const ClipPtr& clip() const { return clip_; }

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0-1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);    // clamped to 0.01-4; applies to one-shots still sounding
    bool muted() const { return muted_; }
    void setMuted(bool muted);     // playback goes on silently
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial);
    Vec3 position() const { return position_; }
    void setPosition(Vec3 position);

    // Plays the clip from the start (restarting it if it was playing).
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // Pauses and resumes the clip and every one-shot.
    void pause();
    void unpause();
    // True while the clip or any one-shot is sounding (a paused emitter is not playing).
    bool isPlaying() const;
    // Position in the clip, seconds; 0 when stopped. Setting it only moves a playing or
    // paused clip.
    double time() const;
    void setTime(double seconds);

    // Plays a clip once over whatever this emitter is already playing, at volume x volumeScale.
    void playOneShot(const ClipPtr& clip, float volumeScale = 1);

    // Fire and forget: plays the clip once at a world position on a voice of its own,
    // released when it ends.
    static void playClipAtPoint(const ClipPtr& clip, Vec3 position, float volume = 1);

    // Called by the audio system: the device closed, so every voice id is void.
    void forgetVoices();
    // Called by the audio system each frame: hands finished one-shot voices back.
    void releaseFinishedOneShots();

private:
    struct OneShot {
        audio::VoiceId voice = audio::kNoVoice;
        float scale = 1;
        double started = 0;
    };
    float gainFor(float scale) const { return muted_ ? 0.0f : volume_ * scale; }
    audio::VoiceId makeVoice(bool looping);
    void applyGains();
    void recordEvent(audio::EventKind kind, const std::string& clipName, float volume) const;

    int id_;
    std::string name_;
    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool muted_ = false;
    bool loop_ = false;
    bool spatial_ = false;
    Vec3 position_;
    audio::VoiceId main_ = audio::kNoVoice;
    std::vector<OneShot> oneShots_;
    bool warnedNoClip_ = false;
    bool warnedNoVoice_ = false;
};

}  // namespace eng
