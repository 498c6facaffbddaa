// PNG encoding through stb_image_write; our rows are bottom-up, PNG's top-down.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/render_system.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace eng::render {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* p = static_cast<unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

bool savePng(const Texture2D& picture, const std::string& path) {
    int w = picture.width(), h = picture.height();
    int stride = w * 4;
    std::vector<unsigned char> png;
    // A negative stride from the last row writes the picture top-down.
    const unsigned char* lastRow = picture.data() + static_cast<size_t>(h - 1) * static_cast<size_t>(stride);
    if (!stbi_write_png_to_func(appendBytes, &png, w, h, 4, lastRow, -stride) || png.empty()) {
        log::errorf("render", "cannot encode '{}' as PNG", path);
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    // The temporary is made afresh ("x": never through a link or file already there).
    std::string tmp = path + ".tmp";
    std::error_code stale;
    std::filesystem::remove(tmp, stale);
    std::FILE* f = std::fopen(tmp.c_str(), "wbx");
    if (!f) {
        log::errorf("render", "cannot write '{}'", path);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        log::errorf("render", "cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace eng::render
