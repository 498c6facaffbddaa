// The paint layer of a scratch card: a texture the cover's size that is the
// cover's own picture, shown by the cover's raw image. A stamp scratches the
// rectangle under the brush away (alpha 0); every pixel not scratched keeps
// an alpha of at least 1, so alpha 0 means scratched and nothing else, and
// the coverage is read from these same pixels. Only the stamped rectangle is
// sent to the GPU again. Painted in memory, so it works headless too.
// Coordinates: paint-layer units, one per pixel, from the bottom-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/sprite.h"

class ScratchMask {
public:
    ScratchMask(int width, int height);

    // The cover's look: picture stretched over the layer, its nine-slice
    // borders kept (none: a plain light grey).
    void SetArt(const eng::ui::SpritePtr& picture);
    // A whole cover again: nothing scratched.
    void Clear();
    // Scratches the pixels under rect (edges included) away; returns how many
    // pixels it covered inside the layer.
    int Stamp(const eng::ui::Rect& rect);

    bool IsScratched(eng::Vec2 at) const;
    bool IsScratchedPixel(int x, int y) const;
    // Scratched pixels, counted over the whole layer.
    int ScratchedPixels() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const eng::TexturePtr& texture() const { return texture_; }

private:
    int width_, height_;
    eng::TexturePtr texture_;
    std::vector<uint8_t> whole_;  // the untouched cover, copied back by Clear
};
