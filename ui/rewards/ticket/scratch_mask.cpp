/*
 * Keeps a scratch card's cover as pixels in memory, with alpha alone recording what has been
 * scratched. SetArt composes the untouched cover into whole_ and Clear copies that into the
 * texture, while Stamp zeroes alpha in the texture only, so the cover can be restored without
 * composing it again. The queries read the texture's own bytes and therefore agree with the latest
 * stamp.
 */
#include "ui/rewards/ticket/scratch_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Source pixel for a destination pixel along one axis: the borders are kept
// one to one, the middle stretched.
int NineSliceSource(int d, int dstSize, int srcOrigin, int srcSize, int lowBorder, int highBorder) {
    // When the borders do not fit they are cut to share the space: 10 pixels with two borders of
    // 10 get 5 from each end and no middle.
    const int low = std::min(lowBorder, dstSize / 2), high = std::min(highBorder, dstSize - low);
    if (d < low) return srcOrigin + d;
    if (d >= dstSize - high) return srcOrigin + srcSize - (dstSize - d);
    const int middleDst = std::max(1, dstSize - low - high), middleSrc = std::max(1, srcSize - lowBorder - highBorder);
    // For 40 source pixels from origin 0, borders of 10 and 100 destination pixels, d = 50 gives
    // 10 + 40 * 20 / 80 = 20.
    return srcOrigin + lowBorder + std::min(middleSrc - 1, (d - low) * middleSrc / middleDst);
}

}  // namespace

ScratchMask::ScratchMask(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      texture_(std::make_shared<eng::Texture2D>(width_, height_, "ScratchMask")),
      whole_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {
    // Redrawn in small rectangles many times a second: no mipmaps to rebuild.
    texture_->maxMipLevel = 0;
    SetArt(nullptr);
}

void ScratchMask::SetArt(const eng::ui::SpritePtr& picture) {
    const eng::Texture2D* art = picture ? picture->texture.get() : nullptr;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t* px = &whole_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(x)) * 4];
            if (!art) {
                px[0] = px[1] = px[2] = 200;
                px[3] = 255;
                continue;
            }
            const eng::ui::Rect& r = picture->pixels;
            const auto& b = picture->border;
            const int sx = NineSliceSource(x, width_, static_cast<int>(r.x), static_cast<int>(r.width),
                                           static_cast<int>(b.left), static_cast<int>(b.right));
            const int sy = NineSliceSource(y, height_, static_cast<int>(r.y), static_cast<int>(r.height),
                                           static_cast<int>(b.bottom), static_cast<int>(b.top));
            // The clamps keep the read inside the texture if the sprite's rectangle or borders
            // reach past its edge.
            const uint8_t* src = art->data() + (static_cast<std::size_t>(std::clamp(sy, 0, art->height() - 1)) *
                                                    static_cast<std::size_t>(art->width()) +
                                                static_cast<std::size_t>(std::clamp(sx, 0, art->width() - 1))) *
                                                   4;
            std::memcpy(px, src, 4);
            // A fully transparent picture pixel would otherwise count as scratched before any
            // stroke.
            px[3] = std::max<uint8_t>(px[3], 1);
        }
    // New art also wipes existing scratches, since the whole texture is overwritten.
    Clear();
}

void ScratchMask::Clear() {
    std::memcpy(texture_->data(), whole_.data(), whole_.size());
    texture_->apply();
}

// Both edge pixels count: x from 2.3 to 4.0 covers pixels 2, 3 and 4. The result includes pixels
// scratched earlier, so adding up the results of overlapping stamps overstates the coverage;
// ScratchedPixels gives the true count.
int ScratchMask::Stamp(const eng::ui::Rect& rect) {
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(rect.xMax())));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(rect.yMax())));
    // A rectangle wholly outside the layer ends up with its bounds crossed and changes nothing.
    if (x1 < x0 || y1 < y0) return 0;
    uint8_t* pixels = texture_->data();
    for (int y = y0; y <= y1; ++y) {
        uint8_t* row = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x0)) * 4;
        for (int x = x0; x <= x1; ++x, row += 4) row[3] = 0;
    }
    texture_->applyRegion(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}

bool ScratchMask::IsScratchedPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const eng::Texture2D& t = *texture_;
    return t.data()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4 +
                    3] == 0;
}

bool ScratchMask::IsScratched(eng::Vec2 at) const {
    // Floor rather than a plain cast: -0.5 must become -1, outside the layer, and not pixel 0.
    return IsScratchedPixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
}

// Walks the whole layer on each call, so its cost grows with the cover's size and not with the
// strokes.
int ScratchMask::ScratchedPixels() const {
    const uint8_t* p = static_cast<const eng::Texture2D&>(*texture_).data();
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) count += p[i * 4 + 3] == 0;
    return count;
}
