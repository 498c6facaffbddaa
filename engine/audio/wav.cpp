/*
 * Turns the bytes of a RIFF/WAVE file into a clip of interleaved 16-bit samples, whichever
 * supported sample type the file stores. decodeWav walks the chunks, gets a checked layout from
 * parseFormat and remembers where the first data chunk lies. Conversion waits until the walk is
 * over, so format and data may come in either order. The small byte readers do no bounds checks,
 * so their callers must test sizes first.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace eng::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t u16(std::span<const std::byte> b, std::size_t at) {
    // Built by shifting, so the result does not depend on the host's byte order: bytes 0x44 0xAC
    // give 0xAC44, which is 44100.
    return static_cast<uint16_t>(std::to_integer<uint16_t>(b[at]) | (std::to_integer<uint16_t>(b[at + 1]) << 8));
}
uint32_t u32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<uint32_t>(u16(b, at)) | (static_cast<uint32_t>(u16(b, at + 2)) << 16);
}
bool tagIs(std::span<const std::byte> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

std::optional<Format> parseFormat(std::span<const std::byte> c, std::string& error) {
    // The fields read below end at byte 16. The byte rate and block size stored among them are not
    // used; decodeWav works out the frame size from bits and channels.
    if (c.size() < 16) {
        error = "format chunk too short";
        return std::nullopt;
    }
    Format f;
    f.tag = u16(c, 0);
    f.channels = u16(c, 2);
    // Capped before the cast so that a huge rate stays positive and is turned down by the range
    // check below.
    f.rate = static_cast<int>(std::min<uint32_t>(u32(c, 4), 0x7fffffff));
    f.bits = u16(c, 14);
    if (f.tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (c.size() < 26) {
            error = "extensible format chunk too short";
            return std::nullopt;
        }
        f.tag = u16(c, 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = fmt::format("unsupported encoding {} (only PCM and float)", f.tag);
        return std::nullopt;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = fmt::format("unsupported channel count {}", f.channels);
        return std::nullopt;
    }
    if (f.rate < 1 || f.rate > 384000) {
        error = fmt::format("unsupported sample rate {}", f.rate);
        return std::nullopt;
    }
    // The accepted sizes are whole bytes, so bits / 8 in decodeWav is exact, and toInt16 handles
    // every combination let through here.
    bool bitsOk = f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) {
        error = fmt::format("unsupported sample size {} bits", f.bits);
        return std::nullopt;
    }
    return f;
}

// Takes a byte offset, not a sample index. Wider integers are cut to their top 16 bits, without
// rounding or dither.
int16_t toInt16(std::span<const std::byte> d, std::size_t at, const Format& f) {
    switch (f.bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        case 8: return static_cast<int16_t>((std::to_integer<int>(d[at]) - 128) * 256);
        case 16: return static_cast<int16_t>(u16(d, at));
        // Skips the lowest of three bytes: 0x123456, stored as 56 34 12, gives 0x1234.
        case 24: return static_cast<int16_t>(u16(d, at + 1));
        default: break;
    }
    if (f.tag == kFormatFloat) {
        uint32_t raw = u32(d, at);
        float v;
        std::memcpy(&v, &raw, sizeof v);
        // NaN and infinities become silence, since a NaN would pass through the clamp and has no
        // integer value to round to.
        if (!std::isfinite(v)) v = 0;
        // Clamping first keeps loud samples from wrapping around: 1.5 gives 32767, -1 gives -32767
        // and 0.5 gives 16384.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return static_cast<int16_t>(u16(d, at + 2));
}

bool isChunkId(std::span<const std::byte> b, std::size_t at) {
    for (std::size_t i = 0; i < 4; ++i) {
        auto c = std::to_integer<unsigned char>(b[at + i]);
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

}  // namespace

WavResult decodeWav(std::span<const std::byte> bytes, std::string name) {
    WavResult r;
    // The length test comes first because the second tag is read up to byte 11.
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        r.error = "not a RIFF/WAVE file";
        return r;
    }
    // The RIFF size is often wrong (0 or ~0 from streamed writers), so chunks are read to the
    // end of the bytes; trailing junk that is not a chunk header ends the walk.
    const std::size_t end = bytes.size();
    std::optional<Format> format;
    std::span<const std::byte> data;
    bool haveData = false;
    bool truncated = false;
    std::size_t at = 12;
    while (at + 8 <= end && isChunkId(bytes, at)) {
        uint32_t size = u32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees a full 8-byte header, so this subtraction cannot wrap
        // below zero.
        std::size_t avail = end - body;
        if (tagIs(bytes, at, "fmt ")) {
            if (size > avail) {
                r.error = "format chunk runs past the end of the file";
                return r;
            }
            format = parseFormat(bytes.subspan(body, size), r.error);
            if (!format) return r;
        } else if (tagIs(bytes, at, "data") && !haveData) {
            // Only the first data chunk counts; later ones are stepped over like unknown chunks.
            haveData = true;
            if (size > avail) {
                truncated = true;
                // Shrinking size to what is there also gets past the cut-off check below, and the
                // next position then ends the loop.
                size = static_cast<uint32_t>(avail);
            }
            data = bytes.subspan(body, size);
        }
        if (size > avail) break;  // an unknown chunk cut off at the end: nothing more to read
        // Chunks are word aligned: an odd-sized chunk is followed by a pad byte.
        at = body + size + (size & 1u);
    }
    if (!format) {
        r.error = "no format chunk";
        return r;
    }
    if (!haveData) {
        r.error = "no data chunk";
        return r;
    }
    std::size_t frameBytes = static_cast<std::size_t>(format->bits / 8) * format->channels;
    // Integer division drops a partial frame: 10 bytes of 16-bit stereo make 2 frames of 4 bytes,
    // and the 2 left over lead to the warning below.
    std::size_t frames = data.size() / frameBytes;
    if (frames == 0) {
        r.error = "no audio frames";
        return r;
    }
    if (truncated || data.size() % frameBytes != 0) {
        r.warning = fmt::format("truncated data: kept {} whole frames", frames);
    }
    // Sized from whole frames, so the conversion loop never reads into a partial frame at the end
    // of the data.
    std::vector<int16_t> samples(frames * format->channels);
    std::size_t step = static_cast<std::size_t>(format->bits / 8);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = toInt16(data, i * step, *format);
    r.clip = std::make_shared<const AudioClip>(std::move(name), format->rate, format->channels, std::move(samples),
                                               format->bits);
    return r;
}

}  // namespace eng::audio
