// Internal to engine_audio: the voice-level interface a playback backend implements.
// A voice is one playing sound (an OpenAL source); emitters own voices, the system owns
// the device. Voice ids are only meaningful to the device that made them.
#pragma once

#include <string>

#include "engine/audio/clip.h"
#include "engine/base/math.h"

namespace eng::audio {

using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

enum class VoiceState { Stopped, Playing, Paused };

struct ListenerState {
    Vec3 position;
    Vec3 forward = Vec3::forward();
    Vec3 up = Vec3::up();
    float volume = 1;
};

class Device {
public:
    virtual ~Device() = default;
    virtual std::string name() const = 0;
    virtual bool isNull() const = 0;

    // kNoVoice when the backend has no more voices to give.
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId v) = 0;
    // Stops the voice and attaches the clip (null detaches).
    virtual void setClip(VoiceId v, const ClipPtr& clip) = 0;
    virtual void setGain(VoiceId v, float gain) = 0;
    virtual void setPitch(VoiceId v, float pitch) = 0;
    virtual void setLooping(VoiceId v, bool loop) = 0;
    // Non-spatial voices play at the listener, unattenuated.
    virtual void setSpatial(VoiceId v, bool spatial, Vec3 position) = 0;
    virtual void play(VoiceId v) = 0;  // from the start
    virtual void pause(VoiceId v) = 0;
    virtual void resume(VoiceId v) = 0;
    virtual void stop(VoiceId v) = 0;
    virtual VoiceState state(VoiceId v) = 0;
    // Playback position in clip seconds; 0 when stopped. Setting it on a stopped voice does nothing.
    virtual double offset(VoiceId v) = 0;
    virtual void setOffset(VoiceId v, double seconds) = 0;

    virtual void setListener(const ListenerState& listener) = 0;
};

}  // namespace eng::audio
