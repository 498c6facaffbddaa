/*
 * Turns a glyph into a picture on a shared atlas page, once per combination of face, glyph, size
 * and synthetic style, and answers later requests from a map. On a miss the outline is loaded,
 * optionally slanted and thickened, rendered to coverage and given a spot; the pixels reach the
 * page through a painter. Failures are cached too, so each warns once per key.
 */
#include "engine/ui/glyph_atlas.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/log.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_atlas.h"

namespace eng::ui {

namespace {

struct Atlas {
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    GlyphImage empty;
};

Atlas& atlas() {
    static auto* a = new Atlas();  // glyph pictures live for the process
    return *a;
}

uint64_t keyOf(const FontFace* face, uint32_t glyph, int px, bool embolden, bool slant) {
    // Bit layout: face id from bit 52, pixel size from bit 42, bold at 41, slant at 40, glyph
    // index in the low 32 bits.
    return (static_cast<uint64_t>(face->id() & 0xFFF) << 52) | (static_cast<uint64_t>(px & 0x3FF) << 42) |
           (static_cast<uint64_t>(embolden) << 41) | (static_cast<uint64_t>(slant) << 40) | glyph;
}

}  // namespace

const GlyphImage& glyphImage(FontFace* face, uint32_t glyph, int px, bool embolden, bool slant) {
    Atlas& a = atlas();
    if (!face) return a.empty;
    uint64_t key = keyOf(face, glyph, px, embolden, slant);
    if (auto it = a.glyphs.find(key); it != a.glyphs.end()) return it->second;

    face->setPixelSize(px);
    FT_Face ft = face->ft();
    if (slant) {
        // A 16.16 matrix that adds a fifth of the height to x: a point 10 px above the baseline
        // moves 2 px right.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Set_Transform(ft, &shear, nullptr);
    }
    GlyphImage img;
    FT_Error err = FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    // The transform stays on the face until replaced, so it is cleared at once, even if loading
    // failed; otherwise later upright glyphs would be slanted.
    if (slant) FT_Set_Transform(ft, nullptr, nullptr);
    if (!err) {
        FT_GlyphSlot slot = ft->glyph;
        // Thickening changes the outline, so it has to come between loading and rendering. The
        // strength is in 1/64 px: 128, or 2 px, at size 48, and never below 32, half a pixel,
        // which is reached at size 12.
        if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, static_cast<FT_Pos>(px * 64 / 24)));
        err = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
        if (!err) {
            const FT_Bitmap& bm = slot->bitmap;
            int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            img.left = slot->bitmap_left;
            img.top = slot->bitmap_top;
            img.width = w;
            img.height = h;
            const AtlasSpot spot = placeInUiAtlas(w, h);
            // Without a page the image keeps its metrics but has a null page, which callers skip
            // when drawing.
            if (spot.page) {
                const int x = spot.x, y = spot.y;
                // Coverage rows bottom-up as the page's, written when the page is first used.
                std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
                // Copied row by row because the pitch may differ from the width; with three rows,
                // source row 0 lands in row 2.
                for (int r = 0; r < h; ++r)
                    std::memcpy(coverage.data() + static_cast<size_t>(h - 1 - r) * w,
                                bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch, static_cast<size_t>(w));
                // The painter owns its copy of the coverage, since FreeType reuses the slot's
                // bitmap for the next glyph. It writes only the fourth byte of each pixel, the
                // alpha.
                spot.page->addPainter([x, y, w, h, coverage = std::move(coverage)](Texture2D& page) {
                    uint8_t* d = page.data();
                    for (int r = 0; r < h; ++r)
                        for (int c = 0; c < w; ++c)
                            d[(static_cast<size_t>(y + r) * kUiAtlasPageSize + x + c) * 4 + 3] =
                                coverage[static_cast<size_t>(r) * w + c];
                    page.applyRegion(x, y, w, h);
                });
                img.page = spot.page;
                constexpr float size = kUiAtlasPageSize;
                img.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
                img.uvMax = {static_cast<float>(x + w) / size, static_cast<float>(y + h) / size};
            }
        }
    }
    if (err) log::warnf("ui", "glyph {} of '{}' does not render at {} px", glyph, face->path(), px);
    // References to unordered_map elements survive later insertions, so the returned image stays
    // valid as more glyphs are added.
    return a.glyphs[key] = img;
}

size_t glyphAtlasGlyphCount() { return atlas().glyphs.size(); }

}  // namespace eng::ui
