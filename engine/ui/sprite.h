// A picture for interface elements: a texture (or part of one) with optional
// nine-slice borders in pixels. Sprites of the game are SVG files under
// assets/ ("ui/coin" -> assets/ui/coin.svg), rasterised once when first
// loaded; PNG files work too. An SVG states its borders on the root element as
// data-slice="left bottom right top" (pixels of its own size).
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect pixels;         // the part of the texture, in pixels
    SpriteBorder border;  // nine-slice insets, pixels
    float pixelsPerUnit = 1;  // texture pixels per interface unit (2 for a 2x raster)

    Vec2 size() const { return {pixels.width / pixelsPerUnit, pixels.height / pixelsPerUnit}; }
    // Texture coordinates of a point given in sprite pixels from its bottom-left corner.
    Vec2 uvAt(Vec2 spritePixel) const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Loads "ui/coin" (.svg, then .png) from the resource store, cached. Null and
// a logged warning when missing or unreadable. Pictures are rasterised at
// `scale` times their own size.
// Small pictures share the interface's atlas pages with the glyphs (texture
// is a page, pixels the picture's room on it): never change their texture.
SpritePtr loadSprite(const std::string& path, float scale = 1);
// The picture at `path` as a texture of its own (cached, null and a warning
// when missing), for materials that set its wrap or adjust its pixels.
TexturePtr loadPictureTexture(const std::string& path, float scale = 1);
// A sprite over a whole texture.
SpritePtr makeSprite(TexturePtr texture, SpriteBorder border = {}, std::string name = {});
// Rasterises SVG text (null and a logged error when it does not parse).
SpritePtr spriteFromSvg(const std::string& svgText, const std::string& name, float scale = 1);
// The same sprite in grey (luminance kept, alpha kept), made once per sprite:
// for switched-off icons.
SpritePtr greyscaleSprite(const SpritePtr& sprite);
void clearSpriteCache();

}  // namespace eng::ui
