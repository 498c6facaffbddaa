// PNG decoding through stb_image; rows are flipped so row 0 is the bottom.
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace eng::picture_alloc {

// The decoder trusts lengths in the file (a chunk may claim 2 GiB in a 111-byte file),
// so no single allocation of its may pass this: a 16-bit 4096 x 4096 picture with its
// row filter bytes, and some room.
constexpr size_t kMaxAllocation = size_t{160} << 20;

inline void* allocate(size_t size) { return size > kMaxAllocation ? nullptr : std::malloc(size); }
inline void* reallocate(void* p, size_t size) { return size > kMaxAllocation ? nullptr : std::realloc(p, size); }

}  // namespace eng::picture_alloc

// Every asset is a PNG: other decoders are attack surface and nothing more. The
// dimension cap makes the decoder itself refuse larger headers.
#define STBI_MALLOC(size) ::eng::picture_alloc::allocate(size)
#define STBI_REALLOC(p, size) ::eng::picture_alloc::reallocate(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace eng {
namespace {

// A header can claim any size in a few bytes; these are checked before any allocation.
constexpr uint32_t kMaxSide = 8192;
constexpr size_t kMaxDecodedBytes = size_t{64} << 20;

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The decoder sizes its buffers by the lengths chunks claim, and copies a chunk of no
// bytes into a buffer it has not allocated yet. Empty when the chunk layout is sound.
const char* pngChunkFault(const std::vector<uint8_t>& bytes) {
    size_t at = 8;  // after the signature
    while (at + 8 <= bytes.size()) {
        const uint32_t length = bigEndian32(bytes.data() + at);
        const uint8_t* type = bytes.data() + at + 4;
        if (length > bytes.size() - at - 8) return "a chunk claims more bytes than the file has";
        const bool data = type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T';
        if (data && length == 0) return "an empty data chunk";
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') return nullptr;
        at += size_t{12} + length;
    }
    return nullptr;  // no end chunk: the decoder reports what is missing
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::fromImage(const std::vector<uint8_t>& bytes, std::string name) {
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > kMaxDecodedBytes) {
        log::warnf("texture", "'{}': no picture data or more than {} MiB of it", name, kMaxDecodedBytes >> 20);
        return nullptr;
    }
    const int size = static_cast<int>(bytes.size());
    // The signature, then the header chunk with the picture's size.
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        log::warnf("texture", "'{}': not a PNG picture", name);
        return nullptr;
    }
    const uint32_t width = bigEndian32(bytes.data() + 16);
    const uint32_t height = bigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        size_t{width} * size_t{height} * 4 > kMaxDecodedBytes) {
        log::warnf("texture", "'{}': {}x{} is outside the sizes a picture may have (1 to {} a side, {} MiB decoded)",
                   name, width, height, kMaxSide, kMaxDecodedBytes >> 20);
        return nullptr;
    }
    if (const char* fault = pngChunkFault(bytes)) {
        log::warnf("texture", "'{}': damaged PNG: {}", name, fault);
        return nullptr;
    }
    stbi_uc* px = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 4);
    if (!px) {
        log::warnf("texture", "'{}': cannot decode picture: {}", name, stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h, std::move(name));
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(t->data() + static_cast<size_t>(y) * row, px + static_cast<size_t>(h - 1 - y) * row, row);
    stbi_image_free(px);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Texture2D>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        if (auto t = it->second.lock()) return t;
    auto bytes = resources::loadBytes(path, {".png"});
    if (!bytes) return nullptr;
    size_t slash = path.rfind('/');
    auto t = fromImage(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
    if (t) cache[path] = t;
    return t;
}

}  // namespace eng
