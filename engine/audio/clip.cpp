/*
 * Builds immutable clips from raw 16-bit samples. The factories check the format or compute a
 * length, then hand the samples to the constructor, which keeps them to whole frames.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, int sourceBits)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      sourceBits_(sourceBits),
      samples_(std::move(samples)) {
    // Seven stereo samples become 7 - 7 % 2 = 6, or three frames; clamping channels_ to at least 1
    // keeps the modulo from dividing by zero.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
    if (sampleRate < 1 || sampleRate > 384000 || channels < 1 || channels > 2) {
        log::errorf("audio", "clip '{}': unsupported format ({} Hz, {} channels)", name, sampleRate, channels);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::silence(std::string name, double seconds, int sampleRate) {
    // Half a second at 22050 Hz gives 11025 frames. A negative length is raised to 0 before the
    // unsigned cast, giving an empty clip.
    auto frames = static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
    return fromSamples(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, 0));
}

}  // namespace eng
