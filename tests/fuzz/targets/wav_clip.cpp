/*
 * Decodes arbitrary bytes as a WAV file and checks that the result is either a clip within limits
 * or an error with a reason, never both and never neither.
 */
#include <cstddef>
#include <span>

#include "engine/audio/wav.h"
#include "engine/base/log.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

int wavClip(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    const eng::audio::WavResult r =
        eng::audio::decodeWav(std::span(reinterpret_cast<const std::byte*>(data), size), "fuzz");
    if (!r.clip) {
        CM_FUZZ_CHECK(!r.error.empty());
        return 0;
    }
    CM_FUZZ_CHECK(r.error.empty());
    CM_FUZZ_CHECK(r.clip->sampleRate() >= 1 && r.clip->sampleRate() <= 384000);
    CM_FUZZ_CHECK(r.clip->channels() == 1 || r.clip->channels() == 2);
    // Samples are interleaved, so the count must be whole frames: 7 samples in stereo would leave
    // the last frame without its second channel.
    CM_FUZZ_CHECK(r.clip->samples().size() % static_cast<std::size_t>(r.clip->channels()) == 0);
    // 16-bit samples cannot come from more bytes than the file has, bar format widening.
    CM_FUZZ_CHECK(r.clip->samples().size() <= size * 2);
    return 0;
}

}  // namespace cmfuzz
