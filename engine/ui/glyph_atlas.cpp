/*
 * Renders each glyph once and keeps its picture for later calls. glyphImage() looks in the cache
 * first; on a miss it renders with FreeType, has place() reserve a spot on the newest page, copies
 * the coverage into the alpha channel and stores the result. Pages fill in horizontal shelves, and
 * space once given out is not reused. Rendering changes the pixel size of the shared FontFace, so
 * code that shapes with that face must set its own size again.
 */
#include "engine/ui/glyph_atlas.h"

#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/base/log.h"
#include "engine/ui/font_face.h"

namespace eng::ui {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;  // clear pixels between glyphs, so filtering does not bleed

struct Page {
    TexturePtr texture;
    int shelfY = kPadding, shelfHeight = 0, cursorX = kPadding;
};

struct Atlas {
    std::vector<Page> pages;
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    GlyphImage empty;
};

Atlas& atlas() {
    static auto* a = new Atlas();  // glyph pictures live for the process
    return *a;
}

// Packs the face id into 12 bits, the size into 10, two style bits, and the glyph at the bottom.
// Ids must stay below 4096 and sizes below 1024 for keys to stay distinct; Label clamps its sizes
// to 512.
uint64_t keyOf(const FontFace* face, uint32_t glyph, int px, bool embolden, bool slant) {
    return (static_cast<uint64_t>(face->id() & 0xFFF) << 52) | (static_cast<uint64_t>(px & 0x3FF) << 42) |
           (static_cast<uint64_t>(embolden) << 41) | (static_cast<uint64_t>(slant) << 40) | glyph;
}

Page& newPage(Atlas& a) {
    Page p;
    p.texture = std::make_shared<Texture2D>(kPageSize, kPageSize, "glyphs " + std::to_string(a.pages.size()));
    uint8_t* d = p.texture->data();
    for (int i = 0; i < kPageSize * kPageSize; ++i) {
        // Clear pixels are white too, so filtering at a glyph's edge blends only the alpha and
        // does not darken the colour.
        d[i * 4 + 0] = d[i * 4 + 1] = d[i * 4 + 2] = 255;
        d[i * 4 + 3] = 0;
    }
    p.texture->apply();
    a.pages.push_back(std::move(p));
    return a.pages.back();
}

// Finds room for a w × h bitmap; shelves top to bottom, a new page when full.
Page* place(Atlas& a, int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return nullptr;
    if (a.pages.empty()) newPage(a);
    Page* p = &a.pages.back();
    // The row is full, so a new shelf starts below the tallest glyph of this one: shelfY 2 with
    // height 30 gives 34.
    if (p->cursorX + w + kPadding > kPageSize) {
        p->shelfY += p->shelfHeight + kPadding;
        p->cursorX = kPadding;
        p->shelfHeight = 0;
    }
    if (p->shelfY + h + kPadding > kPageSize) p = &newPage(a);
    x = p->cursorX;
    y = p->shelfY;
    p->cursorX += w + kPadding;
    p->shelfHeight = std::max(p->shelfHeight, h);
    return p;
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
        // Shifts x by 0.2 of the height in 16.16 fixed point: a point 10 pixels above the baseline
        // moves 2 to the right.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Set_Transform(ft, &shear, nullptr);
    }
    GlyphImage img;
    FT_Error err = FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    // The transform stays on the shared face, so it is removed even when loading failed; otherwise
    // later upright glyphs would lean.
    if (slant) FT_Set_Transform(ft, nullptr, nullptr);
    if (!err) {
        FT_GlyphSlot slot = ft->glyph;
        // Strength is in 1/64 pixel: one pixel at size 24, and no less than half a pixel, which is
        // reached at size 12.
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
            int x = 0, y = 0;
            // Blank glyphs and ones too large for a page get no page, but keep their measurements.
            Page* page = (w > 0 && h > 0) ? place(a, w, h, x, y) : nullptr;
            if (page) {
                uint8_t* d = page->texture->data();
                // Bitmap rows run top-down; texture rows bottom-up.
                for (int r = 0; r < h; ++r) {
                    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
                    // For a bitmap 10 rows high, row 0 lands at y + 9 and row 9 at y.
                    int ty = y + (h - 1 - r);
                    for (int c = 0; c < w; ++c) d[(static_cast<size_t>(ty) * kPageSize + x + c) * 4 + 3] = src[c];
                }
                page->texture->apply();
                img.page = page->texture;
                img.uvMin = {static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize};
                img.uvMax = {static_cast<float>(x + w) / kPageSize, static_cast<float>(y + h) / kPageSize};
            }
        }
    }
    if (err) log::warnf("ui", "glyph {} of '{}' does not render at {} px", glyph, face->path(), px);
    // Failures are cached as well, so a broken glyph is tried and logged once. References into an
    // unordered_map survive later insertions, so the returned one stays valid.
    return a.glyphs[key] = img;
}

int glyphAtlasPageCount() { return static_cast<int>(atlas().pages.size()); }
size_t glyphAtlasGlyphCount() { return atlas().glyphs.size(); }

}  // namespace eng::ui
