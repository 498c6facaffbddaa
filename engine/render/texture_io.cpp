// PNG decoding through stb_image; rows are flipped so row 0 is the bottom.
#include <cstring>
#include <map>

#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace eng {

std::shared_ptr<Texture2D> Texture2D::fromImage(const std::vector<uint8_t>& bytes, std::string name) {
    int w = 0, h = 0, n = 0;
    // The upper bound of 2^30 bytes keeps the cast to int in the decoder call from overflowing.
    if (bytes.empty() || bytes.size() > (1u << 30)) {
        log::warnf("texture", "'{}': no picture data", name);
        return nullptr;
    }
    // The last argument asks for four channels whatever the picture holds, so n is not used and a
    // row is w * 4 bytes even for a grey picture.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        log::warnf("texture", "'{}': cannot decode picture: {}", name, stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(w, h, std::move(name));
    size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, target rows 0, 1, 2 are copied from decoded rows 2, 1, 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(t->data() + static_cast<size_t>(y) * row, px + static_cast<size_t>(h - 1 - y) * row, row);
    stbi_image_free(px);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& path) {
    // Weak entries let a texture die with its last user; an expired entry is loaded again and
    // overwritten, and failures are not remembered.
    static std::map<std::string, std::weak_ptr<Texture2D>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        if (auto t = it->second.lock()) return t;
    auto bytes = resources::loadBytes(path, {".png", ".jpg"});
    if (!bytes) return nullptr;
    size_t slash = path.rfind('/');
    auto t = fromImage(*bytes, slash == std::string::npos ? path : path.substr(slash + 1));
    if (t) cache[path] = t;
    return t;
}

}  // namespace eng
