/*
 * Turns UTF-8 text into a texture with FreeType. The layout step decodes the text, finds a face
 * for each character and records pen positions, line widths and ink boxes, from which the
 * measuring methods and render take their sizes. render then loads each glyph again as a bitmap,
 * gathers the coverage in one buffer, grows a copy for the outline and blends both into the
 * texture. The faces are shared and carry the current pixel size and transform, so calls that use
 * them must not overlap on different threads.
 */
#include "engine/render/text_picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/fonts.h"

namespace eng {

namespace {

struct FontSet {
    FT_Library lib = nullptr;
    std::vector<FT_Face> regular, bold;
    bool tried = false;
};

FontSet& fontSet() {
    static FontSet* s = new FontSet();  // faces live for the process
    if (!s->tried) {
        // Set before loading, so a failure is logged once and later calls get the same set back
        // without trying again.
        s->tried = true;
        if (FT_Init_FreeType(&s->lib) != 0) {
            log::error("text", "FreeType cannot start");
            s->lib = nullptr;
            return *s;
        }
        auto open = [](FT_Library lib, bool bold, std::vector<FT_Face>& out) {
            for (const std::string& path : fonts::fallbackChain(bold)) {
                FT_Face f = nullptr;
                if (FT_New_Face(lib, path.c_str(), 0, &f) == 0) out.push_back(f);
                else log::warnf("text", "cannot open font '{}'", path);
            }
        };
        open(s->lib, false, s->regular);
        open(s->lib, true, s->bold);
        if (s->regular.empty()) log::error("text", "no font found under /usr/share/fonts (install fonts-dejavu-core)");
        // Copies the face pointers, not the faces, so both lists then share each face's size and
        // transform.
        if (s->bold.empty()) s->bold = s->regular;
    }
    return *s;
}

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 110 means 2, 1110 means 3, 11110 means
        // 4. A stray continuation byte gives 0; like a sequence running past the end, it yields
        // one U+FFFD and moves on by one byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each further byte adds six: E2 82
        // AC gives 2, then 0x82, then 0x20AC, the euro sign.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only its first byte is skipped, so the byte that broke it is
        // decoded afresh: C3 41 gives U+FFFD and then A.
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

struct Glyph {
    FT_Face face = nullptr;
    unsigned index = 0;
};

// FreeType returns index 0 for a character the face lacks, so the first face in list order with a
// nonzero index wins.
Glyph findGlyph(const std::vector<FT_Face>& faces, char32_t cp) {
    for (FT_Face f : faces)
        if (unsigned gi = FT_Get_Char_Index(f, cp)) return {f, gi};
    return {faces.empty() ? nullptr : faces.front(), 0};  // the first font's "missing" box
}

// Pens are relative to the start of their own line and no alignment is applied yet; alignShift
// adds it later. descent is kept as a positive distance below the baseline.
struct Layout {
    struct Item {
        Glyph glyph;
        int line;
        int x;  // pen position in pixels from the line start
        // The drawn glyph's box: left and width across (scaled), top above the
        // baseline and height, in pixels.
        float inkX, inkW, inkTop, inkH;
    };
    std::vector<Item> items;
    std::vector<int> lineWidths;
    int ascent = 0, lineHeight = 0, descent = 0;
};

// Condenses every face of the set while it lives (faces are shared).
class Squeeze {
public:
    Squeeze(const std::vector<FT_Face>& faces, float squeeze) : faces_(faces), on_(squeeze != 1.0f) {
        if (!on_) return;
        // FreeType takes 16.16 fixed point: a squeeze of 0.5 becomes 32768 across, while 0x10000
        // leaves the height unchanged.
        FT_Matrix m{static_cast<FT_Fixed>(std::lround(std::clamp(squeeze, 0.05f, 1.0f) * 65536.0f)), 0, 0, 0x10000};
        for (FT_Face f : faces_) FT_Set_Transform(f, &m, nullptr);
    }
    // A transform left on the shared faces would condense whatever text is drawn next.
    ~Squeeze() {
        if (on_)
            for (FT_Face f : faces_) FT_Set_Transform(f, nullptr, nullptr);
    }
    Squeeze(const Squeeze&) = delete;
    Squeeze& operator=(const Squeeze&) = delete;

private:
    // Held by reference, so the list must outlive this object; the callers pass one from the
    // process-wide FontSet.
    const std::vector<FT_Face>& faces_;
    bool on_;
};

// Glyph metrics are not transformed, advances are: `squeeze` scales the ink across.
Layout layout(const std::vector<FT_Face>& faces, const std::vector<char32_t>& text, int px, float spacing,
              float squeeze = 1.0f) {
    Layout l;
    // Every face is sized, because any of them may supply a glyph; width 0 means the same as the
    // height.
    for (FT_Face f : faces) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
    // The first face alone sets the line metrics, so fallback glyphs never change the line
    // spacing. The list must not be empty; the callers return early when it is.
    FT_Face main = faces.front();
    l.ascent = static_cast<int>(main->size->metrics.ascender >> 6);
    // FreeType counts in 1/64 pixel and gives the descender as negative: -640 becomes 10 pixels.
    l.descent = static_cast<int>(-(main->size->metrics.descender >> 6));
    l.lineHeight = static_cast<int>(std::lround(static_cast<float>(main->size->metrics.height >> 6) * spacing));
    int line = 0, pen = 0;
    // Starting with one entry makes empty text count as one line and gives the callers'
    // max_element something to point at.
    l.lineWidths.push_back(0);
    for (char32_t cp : text) {
        if (cp == '\n') {
            ++line;
            pen = 0;
            l.lineWidths.push_back(0);
            continue;
        }
        if (cp == '\r') continue;
        Glyph g = findGlyph(faces, cp);
        // A glyph that cannot be loaded is left out and takes no width.
        if (!g.face || FT_Load_Glyph(g.face, g.index, FT_LOAD_DEFAULT) != 0) continue;
        const FT_Glyph_Metrics& gm = g.face->glyph->metrics;
        l.items.push_back({g, line, pen, static_cast<float>(gm.horiBearingX) / 64.0f * squeeze,
                           static_cast<float>(gm.width) / 64.0f * squeeze, static_cast<float>(gm.horiBearingY) / 64.0f,
                           static_cast<float>(gm.height) / 64.0f});
        // The fraction is dropped to keep pens on whole pixels: an advance of 688 is 10.75 pixels
        // and moves the pen by 10.
        pen += static_cast<int>(g.face->glyph->advance.x >> 6);
        l.lineWidths.back() = std::max(l.lineWidths.back(), pen);
    }
    return l;
}

// Lines are placed within the widest one: for textW 100 and a 60 pixel line, Left gives 0, Center
// 20 and Right 40.
int alignShift(const Layout& l, TextAlign align, int textW, int line) {
    const int lineW = l.lineWidths[static_cast<size_t>(line)];
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? (textW - lineW) / 2 : textW - lineW;
}

struct InkBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // from the text box's top left, y down
    bool empty = true;
};

// Joins the ink of all lines into one box. Text made only of spaces leaves it empty, which callers
// check before using the corners.
InkBox inkBox(const Layout& l, TextAlign align, int textW) {
    InkBox b;
    for (const auto& it : l.items) {
        if (it.inkW <= 0 || it.inkH <= 0) continue;  // spaces
        const float x = static_cast<float>(alignShift(l, align, textW, it.line) + it.x) + it.inkX;
        // y grows downwards, so the ink's height above the baseline is subtracted: on the first
        // line, ascent 30 and ink top 22 give y 8.
        const float y = static_cast<float>(it.line * l.lineHeight + l.ascent) - it.inkTop;
        if (b.empty) {
            b = {x, y, x + it.inkW, y + it.inkH, false};
            continue;
        }
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + it.inkW);
        b.y1 = std::max(b.y1, y + it.inkH);
    }
    return b;
}

}  // namespace

namespace {
// Atomic, so counting from several threads loses nothing.
std::atomic<uint64_t> missingGlyphs{0};
}  // namespace

uint64_t missingGlyphsDrawn() { return missingGlyphs.load(); }
void countMissingGlyph() { ++missingGlyphs; }

namespace detail {

// The coverage grown by a disc of radius `rad` (the outline): each pixel takes
// the largest coverage within the disc around it. The disc is a stack of
// horizontal spans, one per row offset; the running maxima of every span
// width are built once per row, so the cost grows with the radius, not its square.
std::vector<uint8_t> dilateDisc(const std::vector<uint8_t>& cover, int w, int h, int rad) {
    // A radius of zero or a buffer that does not match the stated size gives the coverage back
    // unchanged.
    if (rad <= 0 || w <= 0 || h <= 0 || cover.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return cover;
    std::vector<uint8_t> out(cover.size(), 0);
    const auto W = static_cast<size_t>(w), H = static_cast<size_t>(h);
    // Half-width of the disc's span at each row offset.
    std::vector<int> half(static_cast<size_t>(rad) + 1);
    // For radius 3 the half-widths at offsets 0 to 3 are 3, 2, 2 and 0.
    for (int dy = 0; dy <= rad; ++dy) {
        int k = 0;
        while ((k + 1) * (k + 1) + dy * dy <= rad * rad) ++k;
        half[static_cast<size_t>(dy)] = k;
    }
    // spans[k] row y = the largest coverage in [x - k, x + k] of row y.
    const size_t layers = static_cast<size_t>(rad) + 1;
    // Holds radius + 1 copies of the picture: radius 4 on 256 by 256 pixels takes 5 * 65536 =
    // 327680 bytes.
    std::vector<uint8_t> spans(layers * W * H);
    for (size_t y = 0; y < H; ++y) {
        const uint8_t* src = &cover[y * W];
        uint8_t* prev = &spans[y * W];
        std::copy(src, src + W, prev);
        // Each layer widens the one before by a pixel on both sides, so two comparisons per pixel
        // are enough whatever k is. Neighbours beyond the row's ends are left out.
        for (size_t k = 1; k < layers; ++k) {
            uint8_t* cur = &spans[(k * H + y) * W];
            for (size_t x = 0; x < W; ++x) {
                uint8_t m = prev[x];
                if (x >= k) m = std::max(m, src[x - k]);
                if (x + k < W) m = std::max(m, src[x + k]);
                cur[x] = m;
            }
            prev = cur;
        }
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = &out[static_cast<size_t>(y) * W];
        for (int dy = -rad; dy <= rad; ++dy) {
            const int sy = y + dy;
            if (sy < 0 || sy >= h) continue;
            // Rows further from the centre use a narrower span, which is what rounds the shape: at
            // radius 3, the row 2 above or below reads layer 2 and the row 3 away reads layer 0.
            const auto k = static_cast<size_t>(half[static_cast<size_t>(std::abs(dy))]);
            const uint8_t* row = &spans[(k * H + static_cast<size_t>(sy)) * W];
            for (size_t x = 0; x < W; ++x) dst[x] = std::max(dst[x], row[x]);
        }
    }
    return out;
}

}  // namespace detail

// The first call loads the fonts, as measuring or rendering would.
bool TextPicture::available() { return !fontSet().regular.empty(); }

Vec2 TextPicture::measure(const std::string& utf8, int pixelSize, bool bold) {
    FontSet& fs = fontSet();
    const auto& faces = bold ? fs.bold : fs.regular;
    if (faces.empty() || pixelSize <= 0) return {};
    Layout l = layout(faces, decode(utf8), pixelSize, 1.0f);
    int w = *std::max_element(l.lineWidths.begin(), l.lineWidths.end());
    int lines = static_cast<int>(l.lineWidths.size());
    // The last line takes ascent plus descent, not a full line height: three lines of 40 with
    // ascent 30 and descent 8 are 2 * 40 + 38 = 118 pixels high.
    return {static_cast<float>(w), static_cast<float>((lines - 1) * l.lineHeight + l.ascent + l.descent)};
}

Vec2 TextPicture::measureInk(const std::string& utf8, int pixelSize, bool bold, float squeeze) {
    FontSet& fs = fontSet();
    const auto& faces = bold ? fs.bold : fs.regular;
    if (faces.empty() || pixelSize <= 0) return {};
    // Has to be in force before layout runs, which reads the advances through the faces'
    // transform.
    Squeeze condensed(faces, squeeze);
    Layout l = layout(faces, decode(utf8), pixelSize, 1.0f, squeeze);
    InkBox b = inkBox(l, TextAlign::Left, *std::max_element(l.lineWidths.begin(), l.lineWidths.end()));
    return b.empty ? Vec2{} : Vec2{b.x1 - b.x0, b.y1 - b.y0};
}

TexturePtr TextPicture::render(const std::string& utf8, int pixelSize, Color color, const TextPictureOptions& o) {
    FontSet& fs = fontSet();
    const auto& faces = o.bold ? fs.bold : fs.regular;
    if (faces.empty()) {
        log::errorf("text", "cannot draw '{}': no font", utf8);
        return nullptr;
    }
    int px = std::clamp(pixelSize, 1, 1024);
    // Clamped here so that the face transform and the ink widths from layout use the same factor.
    const float squeeze = std::clamp(o.squeeze, 0.05f, 1.0f);
    // Lives to the end of the function, because the glyphs are loaded a second time below to be
    // drawn.
    Squeeze condensed(faces, squeeze);
    Layout l = layout(faces, decode(utf8), px, o.lineSpacing, squeeze);
    int lines = static_cast<int>(l.lineWidths.size());
    int textW = *std::max_element(l.lineWidths.begin(), l.lineWidths.end());
    int textH = (lines - 1) * l.lineHeight + l.ascent + l.descent;
    // The outline reaches its radius beyond the glyphs, so it adds to the padding: 2 and 3 leave 5
    // pixels on each side. A fixed size ignores this.
    int pad = std::max(0, o.padding) + std::max(0, o.outline);
    bool fixed = o.width > 0 && o.height > 0;
    int w = fixed ? o.width : textW + 2 * pad;
    int h = fixed ? o.height : textH + 2 * pad;
    // Text that needs more than 4096 pixels either way is cut off at the edge.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    // Goes negative when the text is larger than the fixed size: 100 pixels of text in 64 start at
    // -18, and the copy loop drops what falls outside.
    int originX = fixed ? (w - textW) / 2 : pad;
    int originTop = fixed ? (h - textH) / 2 : pad;  // from the top edge
    if (fixed && o.centreInk) {
        if (InkBox b = inkBox(l, o.align, textW); !b.empty) {
            // The ink box is measured from the text's origin, so its own offset is taken off: in
            // 64 pixels, ink from 3 to 43 gives an origin of 9 and lands at 12 to 52, with 12
            // clear on both sides.
            originX = static_cast<int>(std::lround((static_cast<float>(w) - (b.x1 - b.x0)) * 0.5f - b.x0));
            originTop = static_cast<int>(std::lround((static_cast<float>(h) - (b.y1 - b.y0)) * 0.5f - b.y0));
        }
    }

    // Coverage, top-down, then tinted into the bottom-up picture.
    std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (const auto& it : l.items) {
        FT_Face f = it.glyph.face;
        // The missing box is still drawn below. Counting here and not in layout keeps mere
        // measuring out of the total.
        if (it.glyph.index == 0) countMissingGlyph();
        if (FT_Load_Glyph(f, it.glyph.index, FT_LOAD_RENDER) != 0) continue;
        // The bitmap belongs to the face and is overwritten by its next load, so it is copied out
        // before the loop moves on.
        const FT_Bitmap& bm = f->glyph->bitmap;
        int baseline = originTop + l.ascent + it.line * l.lineHeight;
        // bitmap_left comes from the transformed glyph, so unlike inkX it needs no scaling by the
        // squeeze.
        int x0 = originX + alignShift(l, o.align, textW, it.line) + it.x + f->glyph->bitmap_left;
        int y0 = baseline - f->glyph->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r) {
            int y = y0 + static_cast<int>(r);
            if (y < 0 || y >= h) continue;
            const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
            for (unsigned c = 0; c < bm.width; ++c) {
                int x = x0 + static_cast<int>(c);
                if (x < 0 || x >= w) continue;
                uint8_t& d = cover[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                // Taking the larger value keeps the empty part of one glyph's bitmap from erasing
                // a neighbour it overlaps.
                d = std::max(d, static_cast<uint8_t>(src[c]));
            }
        }
    }

    // Outline coverage: the glyph coverage grown by a disc of the outline radius.
    std::vector<uint8_t> ring;
    if (o.outline > 0) ring = detail::dilateDisc(cover, w, h, o.outline);

    auto tex = std::make_shared<Texture2D>(w, h, utf8);
    // Adding a half rounds to the nearest step: 0.5 becomes 128, not 127.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h; ++y) {
        uint8_t* row = tex->data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            float a = cover[i] / 255.0f;
            float oa = ring.empty() ? 0.0f : ring[i] / 255.0f * o.outlineColor.a;
            // Glyph over outline ("over" compositing, straight alpha).
            float ga = a * color.a;
            // A half-covered white glyph pixel over an opaque black outline gives alpha 0.5 + 1 *
            // 0.5 = 1 and a colour of 0.5.
            float outA = ga + oa * (1 - ga);
            Color c = color;
            // Dividing by outA undoes the alpha weighting, as straight alpha requires. Pixels
            // without outline keep the text colour even at alpha 0, so blending neighbouring
            // pixels brings in no dark fringe.
            if (outA > 0 && oa > 0) {
                c.r = (color.r * ga + o.outlineColor.r * oa * (1 - ga)) / outA;
                c.g = (color.g * ga + o.outlineColor.g * oa * (1 - ga)) / outA;
                c.b = (color.b * ga + o.outlineColor.b * oa * (1 - ga)) / outA;
            }
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            p[0] = to8(c.r);
            p[1] = to8(c.g);
            p[2] = to8(c.b);
            p[3] = to8(outA);
        }
    }
    tex->apply();
    return tex;
}

}  // namespace eng
