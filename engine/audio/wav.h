// RIFF/WAVE decoding. Accepts integer PCM of 8, 16, 24 or 32 bits and 32-bit float,
// mono or stereo, plain or extensible headers, with any extra chunks in any order.
// A data chunk cut short by a truncated file keeps the whole frames it has.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/audio/clip.h"

namespace eng::audio {

struct WavResult {
    ClipPtr clip;          // null on failure
    std::string error;     // why it failed; empty on success
    std::string warning;   // set when the file was usable but damaged (e.g. truncated)
};

WavResult decodeWav(std::span<const std::byte> bytes, std::string name);

}  // namespace eng::audio
