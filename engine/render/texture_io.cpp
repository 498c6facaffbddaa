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
constexpr int kMaxSide = 8192;
constexpr size_t kMaxDecodedBytes = size_t{64} << 20;

}  // namespace

std::shared_ptr<Texture2D> Texture2D::fromImage(const std::vector<uint8_t>& bytes, std::string name) {
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > kMaxDecodedBytes) {
        log::warnf("texture", "'{}': no picture data or more than {} MiB of it", name, kMaxDecodedBytes >> 20);
        return nullptr;
    }
    const int size = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &n)) {
        log::warnf("texture", "'{}': not a PNG picture: {}", name, stbi_failure_reason());
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        static_cast<size_t>(w) * static_cast<size_t>(h) * 4 > kMaxDecodedBytes) {
        log::warnf("texture", "'{}': {}x{} is larger than a picture may be ({}x{}, {} MiB decoded)", name, w, h,
                   kMaxSide, kMaxSide, kMaxDecodedBytes >> 20);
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
