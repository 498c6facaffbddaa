#include "engine/ui/text_mesh_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"

namespace eng::ui {

namespace {

constexpr int kPadding = 2;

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

// Coverage of one glyph added into cover (rows from the bottom).
void drawGlyph(const LaidGlyph& g, int px, std::vector<uint8_t>& cover, int w, int h) {
    FT_Face ft = g.face->ft();
    g.face->setPixelSize(px);
    if (g.slant) {
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Set_Transform(ft, &shear, nullptr);
    }
    FT_Error err = FT_Load_Glyph(ft, g.glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    if (g.slant) FT_Set_Transform(ft, nullptr, nullptr);
    if (err != 0) return;
    FT_GlyphSlot slot = ft->glyph;
    if (g.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, static_cast<FT_Pos>(px * 64 / 24)));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    const int left = static_cast<int>(std::lround(g.pen.x)) + slot->bitmap_left + kPadding;
    const int top = static_cast<int>(std::lround(g.pen.y)) + slot->bitmap_top + kPadding;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = top - 1 - static_cast<int>(r);
        if (y < 0 || y >= h) continue;
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int x = left + static_cast<int>(c);
            if (x < 0 || x >= w) continue;
            uint8_t& dst = cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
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
    s.box = {1e5f, 1e5f};
    const TextLayout measured = layoutText(style.text, s);
    FontFace* primary = s.font->faces(style.bold).front();
    primary->setPixelSize(s.pixelSize);
    out.lineHeight = std::max(1.0f, primary->lineHeight());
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
            p[0] = p[1] = p[2] = 255;
            p[3] = cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    }
    tex->apply();
    out.texture = tex;
    return out;
}

void installTextMeshPainter() {
    if (!TextMesh::hasPainter()) TextMesh::setPainter(paintTextMesh);
}

}  // namespace eng::ui
