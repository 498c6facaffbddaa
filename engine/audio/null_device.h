// Internal to engine_audio: a device that plays nothing but keeps each voice's state on
// the audio clock, so a voice stops once its clip has run out (at its pitch) and a
// looping one keeps going, exactly as a listener would have heard it.
#pragma once

#include <vector>

#include "engine/audio/device.h"

namespace eng::audio {

class NullDevice final : public Device {
public:
    std::string name() const override { return "null"; }
    bool isNull() const override { return true; }

    VoiceId createVoice() override;
    void destroyVoice(VoiceId v) override;
    void setClip(VoiceId v, const ClipPtr& clip) override;
    void setGain(VoiceId v, float gain) override;
    void setPitch(VoiceId v, float pitch) override;
    void setLooping(VoiceId v, bool loop) override;
    void setSpatial(VoiceId v, bool spatial, Vec3 position) override;
    void play(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void stop(VoiceId v) override;
    VoiceState state(VoiceId v) override;
    double offset(VoiceId v) override;
    void setOffset(VoiceId v, double seconds) override;
    void setListener(const ListenerState&) override {}

    // Caps the number of live voices, like a real device's source limit (tests use it).
    void setVoiceLimit(int limit) { voiceLimit_ = limit; }
    int liveVoices() const { return live_; }

private:
    struct Voice {
        bool alive = false;
        ClipPtr clip;
        float pitch = 1;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
        double basePos = 0;   // clip seconds at baseTime
        double baseTime = 0;  // audio clock when basePos was taken
    };
    Voice* find(VoiceId v);
    // Brings the voice's position up to now, ending it if a non-looping clip ran out.
    void advance(Voice& voice);

    std::vector<Voice> voices_;
    int live_ = 0;
    int voiceLimit_ = 256;
};

}  // namespace eng::audio
