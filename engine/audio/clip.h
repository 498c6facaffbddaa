// A decoded sound: interleaved signed 16-bit PCM, mono or stereo, at the file's rate.
// Clips are immutable once made and shared between emitters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Takes interleaved samples; a trailing partial frame is dropped. Rates below 1 and
    // channel counts outside 1-2 are corrected (callers validate first; this only keeps
    // the clip's invariants).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, int sourceBits = 16);

    // Null (and an error logged) for a rate outside 1-384000 or channels outside 1-2.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples);
    // A silent clip of the given length, for tests and placeholders.
    static std::shared_ptr<const AudioClip> silence(std::string name, double seconds, int sampleRate = 22050);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Bits per sample of the file it came from (8, 16, 24 or 32); the data is always 16-bit.
    int sourceBits() const { return sourceBits_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames()) / sampleRate_; }
    std::span<const int16_t> samples() const { return samples_; }
    int16_t sample(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int sourceBits_;
    std::vector<int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
