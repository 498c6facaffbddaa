/*
 * Hands arbitrary bytes to the image loader and checks each texture it yields for sane sides and a
 * bounded size; input that gives no texture counts as a pass.
 */
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

int picture(const std::uint8_t* data, std::size_t size) {
    eng::log::clearCaptured();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto texture = eng::Texture2D::fromImage(bytes, "fuzz");
    if (!texture) return 0;
    // Only pictures inside the limits are decoded at all.
    const std::size_t w = static_cast<std::size_t>(texture->width());
    const std::size_t h = static_cast<std::size_t>(texture->height());
    CM_FUZZ_CHECK(w >= 1 && h >= 1 && w <= 8192 && h <= 8192);
    // At four bytes a pixel the cap is 67108864 bytes: 4096 x 4096 just fits, while 8192 x 8192
    // passes the side check and fails here.
    CM_FUZZ_CHECK(w * h * 4 <= (std::size_t{64} << 20));
    return 0;
}

}  // namespace cmfuzz
