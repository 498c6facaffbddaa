/*
 * Turns text into RGBA pictures on the CPU: lay out, rasterise each glyph with FreeType into an
 * 8-bit coverage buffer, then convert coverage to pixels. Two paths share the glyph drawing. One
 * paints text meshes at once, in white with coverage as alpha. The other makes square word
 * pictures whose painter is attached to the texture, fits the word to a given width and puts
 * coloured glyphs over an optional outline. Both lay text out twice, first to measure it and then
 * in a box of the measured size.
 */
#include "engine/ui/text_mesh_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/text_picture.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"

namespace eng::ui {

namespace {

// Spare pixels on each side of the layout box, because hinted or slanted glyphs can reach slightly
// past it and drawGlyph drops whatever falls outside the buffer.
constexpr int kPadding = 2;

// Fonts are cached by path for the life of the process. A failed load is cached too, as a null
// entry, so a bad path is tried once and then answered with the system font.
FontPtr fontFor(const std::string& file) {
    if (file.empty()) return Font::system();
    static auto* fonts = new std::map<std::string, FontPtr>();
    auto it = fonts->find(file);
    if (it == fonts->end()) it = fonts->emplace(file, Font::fromFile(file)).first;
    return it->second ? it->second : Font::system();
}

TextAnchor anchorFor(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return TextAnchor::UpperLeft;
        case TextAlign::Right: return TextAnchor::UpperRight;
        case TextAlign::Center: break;
    }
    return TextAnchor::UpperCenter;
}

// Coverage of one glyph added into cover (rows from the bottom), `margin`
// pixels in from the picture's corner.
void drawGlyph(const LaidGlyph& g, int px, std::vector<uint8_t>& cover, int w, int h, int margin = kPadding) {
    // Glyph 0 is the face's "missing" shape; it is counted here and still drawn.
    if (g.glyph == 0) countMissingGlyph();
    FT_Face ft = g.face->ft();
    g.face->setPixelSize(px);
    if (g.slant) {
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Set_Transform(ft, &shear, nullptr);
    }
    FT_Error err = FT_Load_Glyph(ft, g.glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    // The transform stays on the face, which other glyphs share, so it must be cleared before the
    // error return below or later upright text would come out slanted.
    if (g.slant) FT_Set_Transform(ft, nullptr, nullptr);
    if (err != 0) return;
    FT_GlyphSlot slot = ft->glyph;
    // Strength is in 1/64 pixel: 1/24 of the size, but at least half a pixel. Size 48 gives 128,
    // or two pixels; below size 12 the minimum of 32 applies.
    if (g.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, static_cast<FT_Pos>(px * 64 / 24)));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    const int left = static_cast<int>(std::lround(g.pen.x)) + slot->bitmap_left + margin;
    // bitmap_top counts up from the baseline while bitmap rows run downwards, hence the flip
    // below. With the pen at 10, bitmap_top 7 and margin 2, top is 19 and the first bitmap row
    // lands in row 18.
    const int top = static_cast<int>(std::lround(g.pen.y)) + slot->bitmap_top + margin;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = top - 1 - static_cast<int>(r);
        if (y < 0 || y >= h) continue;
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int x = left + static_cast<int>(c);
            if (x < 0 || x >= w) continue;
            uint8_t& dst = cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            // Taking the maximum keeps overlapping glyphs from overflowing the byte or wiping out
            // each other's edges.
            dst = std::max(dst, static_cast<uint8_t>(src[c]));
        }
    }
}

}  // namespace

TextMeshPicture paintTextMesh(const TextMeshStyle& style) {
    TextMeshPicture out;
    TextLayoutSettings s;
    s.font = fontFor(style.fontFile);
    if (!s.font) return out;
    s.pixelSize = std::clamp(style.fontSize, 1, 512);
    s.style = style.bold ? FontStyle::Bold : FontStyle::Normal;
    s.alignment = anchorFor(style.alignment);
    s.wrap = false;
    s.language = style.language;
    // Practically unbounded, for measuring only. Glyph positions from this pass are unusable,
    // since centred or right-aligned text is placed relative to the huge box.
    s.box = {1e5f, 1e5f};
    const TextLayout measured = layoutText(style.text, s);
    FontFace* primary = s.font->faces(style.bold).front();
    // Line height depends on the size currently set on the face, so the size has to be set first.
    primary->setPixelSize(s.pixelSize);
    out.lineHeight = std::max(1.0f, primary->lineHeight());
    // Rounded up so the widest line still fits. An extent of 40.3 by 20 gives a 41 by 20 box and,
    // with padding, a 45 by 24 picture.
    s.box = {std::ceil(measured.extent.x), std::ceil(measured.extent.y)};
    const TextLayout laid = layoutText(style.text, s);
    const int w = static_cast<int>(s.box.x) + 2 * kPadding, h = static_cast<int>(s.box.y) + 2 * kPadding;
    std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (const LaidGlyph& g : laid.glyphs) drawGlyph(g, laid.pixelSize, cover, w, h);
    auto tex = std::make_shared<Texture2D>(w, h, style.text);
    for (int y = 0; y < h; ++y) {
        // Texture rows run from the bottom, like the layout.
        uint8_t* row = tex->data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // White even where alpha is zero, so filtering at glyph edges blends in no dark
            // fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    }
    tex->apply();
    out.texture = tex;
    return out;
}

namespace {

void paintWord(const WordPictureStyle& style, Texture2D& into) {
    const int side = into.width(), tall = into.height();
    TextLayoutSettings s;
    s.font = Font::system();
    if (!s.font || side <= 0 || tall <= 0) return;
    s.style = FontStyle::Bold;
    s.alignment = TextAnchor::UpperCenter;
    s.wrap = false;
    s.language = style.language;
    s.box = {1e5f, 1e5f};
    const int outline = std::max(0, style.outline);
    // Width left for the glyphs once the outline has its share on both sides: fill 0.8 of 256 with
    // outline 4 leaves 196.8.
    const float room = std::max(1.0f, style.fill * static_cast<float>(side) - 2.0f * static_cast<float>(outline));
    s.pixelSize = std::clamp(static_cast<int>(std::lround(style.height * static_cast<float>(tall))), 1, 512);
    TextLayout measured = layoutText(style.text, s);
    // Truncation errs on the small side: size 128 measuring 300 wide in a room of 196.8 becomes
    // 83. The text is then measured again, as the box below needs the new extent.
    if (measured.extent.x > room) {
        // Smaller, not condensed: shaped scripts keep their marks over their letters.
        s.pixelSize = std::max(1, static_cast<int>(static_cast<float>(s.pixelSize) * room / measured.extent.x));
        measured = layoutText(style.text, s);
    }
    s.box = {std::ceil(measured.extent.x), std::ceil(measured.extent.y)};
    const TextLayout laid = layoutText(style.text, s);
    // Room around the line box for marks above and below it, and the outline.
    const int margin = s.pixelSize / 2 + outline;
    const int w = static_cast<int>(s.box.x) + 2 * margin, h = static_cast<int>(s.box.y) + 2 * margin;
    std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (const LaidGlyph& g : laid.glyphs) drawGlyph(g, laid.pixelSize, cover, w, h, margin);
    std::vector<uint8_t> ring = outline > 0 ? eng::detail::dilateDisc(cover, w, h, outline) : std::vector<uint8_t>();
    const std::vector<uint8_t>& shape = ring.empty() ? cover : ring;
    // The drawn shape, centred in the picture.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shape[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // Clearing comes before the blank-text return, so a word with no visible pixels leaves a
    // transparent picture and the loop below can skip pixels it doesn't cover.
    std::fill(into.data(), into.data() + static_cast<size_t>(side) * static_cast<size_t>(tall) * 4, uint8_t{0});
    if (x1 < x0) {
        into.apply();
        return;
    }
    // Offsets from buffer to picture. With side 256 and ink in columns 20 to 119, dx is (256 -
    // 100) / 2 - 20 = 58, so the ink starts at column 78 with 78 free on either side. Ink taller
    // than the picture is cut at top and bottom.
    const int dx = (side - (x1 - x0 + 1)) / 2 - x0, dy = (tall - (y1 - y0 + 1)) / 2 - y0;
    const Color c = style.color, o = style.outlineColor;
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < tall; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= h) continue;
        uint8_t* row = into.data() + static_cast<size_t>(y) * static_cast<size_t>(side) * 4;
        for (int x = 0; x < side; ++x) {
            const int sx = x - dx;
            if (sx < 0 || sx >= w) continue;
            const size_t i = static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx);
            // Glyph over outline, straight alpha.
            const float ga = static_cast<float>(cover[i]) / 255.0f * c.a;
            const float oa = ring.empty() ? 0.0f : static_cast<float>(ring[i]) / 255.0f * o.a;
            const float a = ga + oa * (1 - ga);
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // Skips untouched pixels and also guards the divisions by a below.
            if (a <= 0) continue;
            p[0] = to8((c.r * ga + o.r * oa * (1 - ga)) / a);
            p[1] = to8((c.g * ga + o.g * oa * (1 - ga)) / a);
            p[2] = to8((c.b * ga + o.b * oa * (1 - ga)) / a);
            p[3] = to8(a);
        }
    }
    into.apply();
}

}  // namespace

TexturePtr wordPicture(const WordPictureStyle& style) {
    const int side = std::clamp(style.size, 1, 1024);
    auto tex = std::make_shared<Texture2D>(side, side, "word:" + style.text);
    WordPictureStyle fixed = style;
    // The language is fixed at the time of the call, so a later setTextLanguage doesn't change
    // what this picture paints.
    if (fixed.language.empty()) fixed.language = textLanguage();
    // Captures its own copy, so painting doesn't depend on the caller's style still existing.
    tex->setPainter([fixed](Texture2D& into) { paintWord(fixed, into); });
    return tex;
}

void installTextMeshPainter() {
    // A painter that is already set is kept, which also makes repeated calls harmless.
    if (!TextMesh::hasPainter()) TextMesh::setPainter(paintTextMesh);
}

}  // namespace eng::ui
