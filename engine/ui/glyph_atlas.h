// Internal: rasterised glyphs on the interface's shared pages (white with
// coverage in alpha), keyed by face, glyph, pixel size and synthetic style;
// glyphs stay for the process.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng::ui {

class FontFace;

struct GlyphImage {
    TexturePtr page;     // null: nothing to draw (a space)
    Vec2 uvMin, uvMax;
    int left = 0, top = 0;  // bitmap offset from the pen, pixels (top is above the baseline)
    int width = 0, height = 0;
};

// A glyph at the face's pixel size px; embolden/slant synthesise styles the face lacks.
const GlyphImage& glyphImage(FontFace* face, uint32_t glyph, int px, bool embolden, bool slant);
// Glyphs made so far (for tests and figures).
size_t glyphAtlasGlyphCount();

}  // namespace eng::ui
