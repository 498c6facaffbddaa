// Builds RIFF/WAVE byte strings chunk by chunk, so tests can make odd and broken files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

// Every call appends to bytes_, so the order of calls is the order of chunks in the file. Nothing
// is validated, which lets tests write formats and sizes that a decoder must refuse.
class WavBytes {
public:
    // The zero is a placeholder for the RIFF size; bytes() fills it in.
    WavBytes() { put("RIFF"); u32(0); put("WAVE"); }

    WavBytes& fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
        // Bytes per frame: 2 channels of 16 bits give 4. Integer division rounds down, so 12-bit
        // mono gives 1.
        uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        put("fmt "); u32(16); u16(tag); u16(channels); u32(rate); u32(rate * align); u16(align); u16(bits);
        return *this;
    }
    // WAVE_FORMAT_EXTENSIBLE wrapping `subTag`.
    WavBytes& fmtExtensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits) {
        uint16_t align = static_cast<uint16_t>(channels * bits / 8);
        put("fmt "); u32(40); u16(0xFFFE); u16(channels); u32(rate); u32(rate * align); u16(align); u16(bits);
        // The 40 bytes are the 16 basic ones, a 2-byte extension size and the 22 counted here:
        // valid bits (2), speaker mask (4) and sub-format GUID (16), whose first two bytes are
        // subTag. Mask 3 is front left and right, 4 is front centre.
        u16(22); u16(bits); u32(channels == 2 ? 3 : 4); u16(subTag);
        const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (uint8_t b : guidTail) bytes_.push_back(std::byte{b});
        return *this;
    }
    // Any chunk with raw contents; odd sizes get their pad byte.
    WavBytes& chunk(const std::string& id, const std::vector<uint8_t>& body) {
        // The stored size leaves out the pad byte, as RIFF requires, so a reader has to skip the
        // pad on its own.
        put(id); u32(static_cast<uint32_t>(body.size()));
        for (uint8_t b : body) bytes_.push_back(std::byte{b});
        if (body.size() % 2) bytes_.push_back(std::byte{0});
        return *this;
    }
    WavBytes& data16(const std::vector<int16_t>& samples) {
        std::vector<uint8_t> body;
        for (int16_t s : samples) {
            body.push_back(static_cast<uint8_t>(s & 0xff));
            // Low byte first: -1000 is 0xFC18 and is stored as 0x18, 0xFC.
            body.push_back(static_cast<uint8_t>((static_cast<uint16_t>(s) >> 8) & 0xff));
        }
        return chunk("data", body);
    }
    // A data chunk header that claims more bytes than follow (a truncated file).
    WavBytes& dataClaiming(uint32_t claimed, const std::vector<uint8_t>& present) {
        put("data"); u32(claimed);
        for (uint8_t b : present) bytes_.push_back(std::byte{b});
        return *this;
    }
    // Patches a copy, so the builder itself keeps its zero size. The RIFF size counts everything
    // after the first 8 bytes; pass false to leave it zero.
    std::vector<std::byte> bytes(bool fixRiffSize = true) const {
        std::vector<std::byte> b = bytes_;
        if (fixRiffSize) {
            uint32_t size = static_cast<uint32_t>(b.size() - 8);
            for (int i = 0; i < 4; ++i) b[4 + i] = std::byte{static_cast<uint8_t>(size >> (8 * i))};
        }
        return b;
    }

private:
    void put(const std::string& s) { for (char c : s) bytes_.push_back(std::byte{static_cast<uint8_t>(c)}); }
    void u16(uint16_t v) { bytes_.push_back(std::byte{static_cast<uint8_t>(v)}); bytes_.push_back(std::byte{static_cast<uint8_t>(v >> 8)}); }
    void u32(uint32_t v) { u16(static_cast<uint16_t>(v)); u16(static_cast<uint16_t>(v >> 16)); }
    std::vector<std::byte> bytes_;
};

}  // namespace audio_test
