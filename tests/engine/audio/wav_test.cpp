/*
 * Feeds byte strings built in memory to decodeWav and checks its three results: clip, warning and
 * error. Supported layouts must give exact 16-bit samples and no warning, a cut data chunk gives a
 * shorter clip with a warning, and unusable files give no clip but an error that says why. The
 * last test damages a valid file in many ways and asks only that each attempt ends in a clip or an
 * error.
 */
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "wav_bytes.h"

using audio_test::WavBytes;
using eng::audio::decodeWav;

namespace {

// Builds the bytes by shifting, so they come out little-endian on any host: 0.5f is 0x3F000000 and
// becomes 00 00 00 3F.
std::vector<uint8_t> floats(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float f : values) {
        uint32_t raw;
        std::memcpy(&raw, &f, 4);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(raw >> (8 * i)));
    }
    return out;
}

// One input file with the format and samples expected from it. The bit depth is that of the
// source; the samples are always 16-bit.
struct GoodCase {
    const char* what;
    std::vector<std::byte> bytes;
    int rate, channels, bits;
    std::vector<int16_t> samples;  // every decoded sample, interleaved
};

// Expected values follow from scaling to 16 bits. Unsigned 8-bit is (v - 128) * 256, so 255 gives
// 32512 and 0 gives -32768. Wider integers keep their top 16 bits: 0x123456 becomes 0x1234. Floats
// are scaled by 32767 and rounded: 0.5 gives 16384 and -1 gives -32767, while 2.0 is clamped to
// 32767.
std::vector<GoodCase> goodCases() {
    float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"16-bit mono", WavBytes().fmt(1, 1, 22050, 16).data16({0, 1000, -1000, 32767, -32768}).bytes(),
         22050, 1, 16, {0, 1000, -1000, 32767, -32768}},
        {"16-bit stereo", WavBytes().fmt(1, 2, 44100, 16).data16({1, 2, 3, 4, 5, 6}).bytes(), 44100, 2, 16,
         {1, 2, 3, 4, 5, 6}},
        // Unsigned 8-bit centred on 128; the odd-sized chunk's pad byte must not become a sample
        // and must not hide the chunk after it.
        {"8-bit mono, odd size", WavBytes().fmt(1, 1, 8000, 8).chunk("data", {128, 255, 0}).chunk("LIST", {1}).bytes(),
         8000, 1, 8, {0, 32512, -32768}},
        {"8-bit stereo", WavBytes().fmt(1, 2, 11025, 8).chunk("data", {128, 192, 64, 128}).bytes(), 11025, 2, 8,
         {0, 16384, -16384, 0}},
        {"24-bit keeps the top bits", WavBytes().fmt(1, 1, 48000, 24).chunk("data", {0x56, 0x34, 0x12, 0x00, 0x00, 0x80}).bytes(),
         48000, 1, 24, {0x1234, -32768}},
        {"32-bit integer", WavBytes().fmt(1, 1, 48000, 32).chunk("data", {0, 0, 0x00, 0x40}).bytes(), 48000, 1, 32,
         {0x4000}},
        {"float, clamped, NaN silenced", WavBytes().fmt(3, 1, 22050, 32).chunk("data", floats({0.5f, -1.0f, 2.0f, nan})).bytes(),
         22050, 1, 32, {16384, -32767, 32767, 0}},
        {"extensible PCM", WavBytes().fmtExtensible(1, 2, 22050, 16).data16({7, -7}).bytes(), 22050, 2, 16, {7, -7}},
        {"extra chunks in odd places, data before format",
         WavBytes().chunk("LIST", {1, 2, 3}).data16({5, 6}).chunk("JUNK", {}).fmt(1, 1, 16000, 16).bytes(), 16000, 1, 16,
         {5, 6}},
        {"zero RIFF size and trailing junk",
         [] {
             auto b = WavBytes().fmt(1, 1, 22050, 16).data16({9}).bytes(false);
             // Five bytes are too few for an 8-byte chunk header, so the decoder must stop there
             // without a warning.
             b.insert(b.end(), {std::byte{0xff}, std::byte{0x00}, std::byte{0x13}, std::byte{0x37}, std::byte{1}});
             return b;
         }(),
         22050, 1, 16, {9}},
        {"second data chunk ignored", WavBytes().fmt(1, 1, 22050, 16).data16({1}).data16({2, 3}).bytes(), 22050, 1, 16,
         {1}},
    };
}

}  // namespace

TEST(Wav, DecodesSupportedLayouts) {
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.what);
        auto r = decodeWav(c.bytes, "clip");
        ASSERT_TRUE(r.clip) << r.error;
        EXPECT_TRUE(r.warning.empty()) << r.warning;
        EXPECT_EQ(r.clip->name(), "clip");
        EXPECT_EQ(r.clip->sampleRate(), c.rate);
        EXPECT_EQ(r.clip->channels(), c.channels);
        EXPECT_EQ(r.clip->sourceBits(), c.bits);
        std::vector<int16_t> got(r.clip->samples().begin(), r.clip->samples().end());
        EXPECT_EQ(got, c.samples);
        // The length counts frames, not samples: six stereo samples are three frames, or 3 / 44100
        // s.
        EXPECT_DOUBLE_EQ(r.clip->lengthSeconds(), double(c.samples.size() / c.channels) / c.rate);
    }
}

TEST(Wav, TruncatedDataKeepsWholeFramesAndWarns) {
    // Claims 100 bytes of stereo 16-bit, has 7: one whole frame (4 bytes) survives.
    auto bytes = WavBytes().fmt(1, 2, 22050, 16).dataClaiming(100, {1, 0, 2, 0, 3, 0, 4}).bytes();
    auto r = decodeWav(bytes, "cut");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->frames(), 1u);
    // The surviving frame is the bytes 1, 0 and 2, 0, so left is 1 and right is 2. The three bytes
    // after it are a partial frame and are dropped.
    EXPECT_EQ(r.clip->sample(0, 1), 2);
    EXPECT_NE(r.warning.find("truncated"), std::string::npos);
}

TEST(Wav, RejectsBadFilesWithAReason) {
    struct Bad {
        const char* what;
        std::vector<std::byte> bytes;
        const char* reason;
    };
    // Each reason is a fragment looked for in the error text, so messages can be reworded as long
    // as they keep it. In "format past the end" the format chunk comes last, and cutting 4 bytes
    // leaves 12 of the 16 it claims. The ADPCM case also has an odd sample size, yet the encoding
    // must be what is reported.
    std::vector<Bad> cases = {
        {"empty", {}, "RIFF"},
        {"not RIFF", [] { auto b = WavBytes().fmt(1, 1, 22050, 16).data16({1}).bytes(); b[3] = std::byte{'X'}; return b; }(), "RIFF"},
        {"no format", WavBytes().data16({1, 2}).bytes(), "no format"},
        {"no data", WavBytes().fmt(1, 1, 22050, 16).bytes(), "no data"},
        {"ADPCM", WavBytes().fmt(2, 1, 22050, 4).data16({1}).bytes(), "encoding"},
        {"extensible ADPCM", WavBytes().fmtExtensible(2, 1, 22050, 16).data16({1}).bytes(), "encoding"},
        {"three channels", WavBytes().fmt(1, 3, 22050, 16).data16({1, 2, 3}).bytes(), "channel"},
        {"12-bit", WavBytes().fmt(1, 1, 22050, 12).data16({1}).bytes(), "sample size"},
        {"64-bit float", WavBytes().fmt(3, 1, 22050, 64).data16({1, 2, 3, 4}).bytes(), "sample size"},
        {"rate 0", WavBytes().fmt(1, 1, 0, 16).data16({1}).bytes(), "sample rate"},
        {"short format chunk", WavBytes().chunk("fmt ", {1, 0, 1, 0}).data16({1}).bytes(), "too short"},
        {"format past the end", [] { auto b = WavBytes().fmt(1, 1, 22050, 16).bytes(); b.resize(b.size() - 4); return b; }(), "past the end"},
        {"data without a whole frame", WavBytes().fmt(1, 1, 22050, 16).chunk("data", {1}).bytes(), "no audio frames"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = decodeWav(c.bytes, "bad");
        EXPECT_FALSE(r.clip);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// Every prefix and a few thousand random corruptions of a valid file must decode or fail
// cleanly (run under the sanitizers, this also catches reads past the end).
TEST(Wav, DamagedFilesNeverCrash) {
    // Eight samples in two channels make four frames. The odd-sized LIST chunk in front puts a pad
    // byte in the path of the damage too.
    auto good = WavBytes().chunk("LIST", {1, 2, 3}).fmt(1, 2, 22050, 16).data16({1, 2, 3, 4, 5, 6, 7, 8}).bytes();
    // Both ends are included, so the empty file and the complete one are tried as well. Each
    // prefix is copied to its own vector, so a read past its end leaves that allocation and a
    // sanitizer can see it.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        std::vector<std::byte> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        auto r = decodeWav(prefix, "p");
        if (r.clip) EXPECT_LE(r.clip->frames(), 4u);
        else EXPECT_FALSE(r.error.empty());
    }
    // The fixed seed makes every run try the same damage, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        auto bytes = good;
        int flips = 1 + static_cast<int>(rng() % 4);
        // A byte may be hit twice or get its old value back, and damage inside the samples still
        // decodes, so both outcomes are accepted.
        for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = std::byte{static_cast<uint8_t>(rng())};
        auto r = decodeWav(bytes, "f");
        EXPECT_TRUE(r.clip || !r.error.empty());
    }
}
