// Picture decoding of files from outside: PNG only, and nothing beyond the size limits
// is allocated, whatever the header or a chunk claims.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(CM_SOURCE_DIR) + "/tests/fuzz/corpus/picture/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The signature and a header chunk claiming w x h RGBA8; no pixel data follows.
std::vector<std::uint8_t> headerOnly(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put32(out, 13);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    put32(out, w);
    put32(out, h);
    out.insert(out.end(), {8, 6, 0, 0, 0});
    put32(out, 0);  // the decoder does not check the CRC
    return out;
}

TEST(TextureIo, ThePngFormsOfTheAssetsDecode) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {{"rgba-4x4.png", 4, 4}, {"gray16-3x2.png", 3, 2}, {"palette-2x2.png", 2, 2}, {"interlaced-5x5.png", 5, 5}};
    for (const Case& c : cases) {
        auto t = eng::Texture2D::fromImage(fixture(c.file), c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_EQ(t->width(), c.width) << c.file;
        EXPECT_EQ(t->height(), c.height) << c.file;
    }
    // Row 0 is the bottom: the file's last row. Its first pixel is (3, 13 + 3, 26 + 3, 39 + 3).
    auto t = eng::Texture2D::fromImage(fixture("rgba-4x4.png"), "rgba");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data()[0], 3);
    EXPECT_EQ(t->data()[1], 16);
}

TEST(TextureIo, OtherFormatsAndOversizedPicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"a JPEG", fixture("regress-jpeg-9-bytes.jpg"), "not a PNG"},
        {"a 100000 x 100000 header", fixture("regress-huge-header.png"), "outside the sizes a picture may have"},
        {"past the side limit", headerOnly(8193, 16), "outside the sizes a picture may have"},
        {"past 64 MiB decoded", headerOnly(4097, 4096), "outside the sizes a picture may have"},
        // The decoder would reallocate its buffer to the chunk's length before reading it.
        {"a chunk claiming 2 GiB", fixture("regress-idat-claims-2gib.png"), "a chunk claims more bytes"},
        // ... and copy an empty chunk into a buffer it has not allocated.
        {"an empty data chunk", fixture("regress-empty-data-chunk.png"), "an empty data chunk"},
        {"no bytes", {}, "no picture data"},
        {"no pixels", headerOnly(0, 16), "outside the sizes a picture may have"},
    };
    for (const Case& c : cases) {
        eng::log::clearCaptured();
        EXPECT_EQ(eng::Texture2D::fromImage(c.bytes, "p"), nullptr) << c.name;
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Warning)) << c.name;
    }
    // The largest picture the limits allow is still taken (header checked only: no data follows).
    eng::log::clearCaptured();
    EXPECT_EQ(eng::Texture2D::fromImage(headerOnly(4096, 4096), "p"), nullptr);
    EXPECT_FALSE(eng::log::contains("outside the sizes", eng::log::Level::Warning));
}

}  // namespace
