// Internal to engine_audio: playback through OpenAL Soft. One source per voice, one
// buffer per clip (uploaded on first use, kept until the device closes).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/device.h"

namespace eng::audio {

class OpenALDevice final : public Device {
public:
    // Null (with the reason in `error`) when no device or context can be had.
    static std::unique_ptr<OpenALDevice> open(const std::string& deviceName, std::string& error);
    ~OpenALDevice() override;

    std::string name() const override { return name_; }
    bool isNull() const override { return false; }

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
    void setListener(const ListenerState& listener) override;

private:
    OpenALDevice() = default;
    static std::unique_ptr<OpenALDevice> openQuietly(const std::string& deviceName, std::string& error);
    unsigned source(VoiceId v) const;
    unsigned bufferFor(const ClipPtr& clip);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::string name_;
    std::vector<unsigned> sources_;  // by voice id; 0 = free slot
    struct Buffer {
        unsigned id = 0;
        ClipPtr clip;  // keeps the samples the buffer was made from alive with it
    };
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace eng::audio
