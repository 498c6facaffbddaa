#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <map>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font_face.h"

namespace eng::ui {

namespace {

struct LanguageState {
    std::string tag;
    uint64_t generation = 0;
};
LanguageState& languageState() {
    static LanguageState s;
    return s;
}

// Shaped glyphs of one run, clusters relative to the run's first byte.
struct CachedGlyph {
    uint32_t glyph;
    float advance;  // without synthetic bold
    Vec2 offset;
    uint32_t cluster;
};

struct ShapeCache {
    std::unordered_map<std::string, std::vector<CachedGlyph>> runs;
    ShapeCacheStats stats;
    bool enabled = true;
    static constexpr size_t kMaxEntries = 8192;
};
ShapeCache& shapeCache() {
    static auto* c = new ShapeCache();  // lives for the process, like the faces it names
    return *c;
}

// One line-break iterator per language, reused for every paragraph.
UBreakIterator* lineBreaker(const std::string& language) {
    static auto* iters = new std::map<std::string, UBreakIterator*>();
    if (auto it = iters->find(language); it != iters->end()) return it->second;
    std::string locale = language.empty() ? "en" : language;
    for (char& c : locale)
        if (c == '-') c = '_';
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        log::warnf("ui", "no line breaker for '{}' ({}); lines break at spaces only", language, u_errorName(status));
        bi = nullptr;
    }
    (*iters)[language] = bi;
    return bi;
}

// breaks[k] is true when a line may start at byte `from + k` of text.
std::vector<char> lineBreaks(const std::string& text, uint32_t from, uint32_t to, const std::string& language) {
    std::vector<char> breaks(to - from + 1, 0);
    UBreakIterator* bi = lineBreaker(language);
    if (!bi) {
        for (uint32_t i = from; i < to; ++i)
            if (text[i] == ' ' && i + 1 <= to) breaks[i + 1 - from] = 1;
        return breaks;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data() + from, static_cast<int64_t>(to - from), &status);
    ubrk_setUText(bi, ut, &status);
    if (U_SUCCESS(status)) {
        for (int32_t b = ubrk_first(bi); b != UBRK_DONE; b = ubrk_next(bi))
            if (b > 0 && static_cast<uint32_t>(b) < to - from) breaks[static_cast<size_t>(b)] = 1;
    }
    utext_close(ut);
    return breaks;
}

struct Cp {
    char32_t c;
    uint32_t byte;
};

struct PGlyph {
    FontFace* face;
    uint32_t glyph;
    float advance;
    Vec2 offset;
    uint32_t cluster;
    bool embolden, slant;
};

struct Unit {
    uint32_t byteStart = 0, byteEnd = 0;
    float advance = 0;
    size_t glyphBegin = 0, glyphEnd = 0;
    bool space = false, cjk = false;
};

hb_unicode_general_category_t category(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
}

bool isMarkOrFormat(char32_t c) {
    switch (category(c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL: return true;
        default: return c >= 0xFE00 && c <= 0xFE0F;
    }
}

bool isNeutral(char32_t c) {
    switch (category(c)) {
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION:
        case HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION: return true;
        default: return false;
    }
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || category(c) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

// Scripts written without spaces between words that may break between any two characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<Cp> decodeWithOffsets(const std::string& s) {
    std::vector<Cp> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
            c = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
            if (c < 0x80) c = 0xFFFD;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            c = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
        }
        out.push_back({c, static_cast<uint32_t>(i)});
        i += len;
    }
    return out;
}

// Shapes cps[a, b) of one paragraph, choosing a face per character.
void shapeParagraph(const std::string& text, const std::vector<Cp>& cps, size_t a, size_t b,
                    const TextLayoutSettings& s, std::vector<PGlyph>& out) {
    bool bold = isBold(s.style), slant = isItalic(s.style);
    const Font& font = *s.font;
    const std::string& language = s.language.empty() ? textLanguage() : s.language;
    const auto& chain = font.faces(bold, language);
    size_t i = a;
    FontFace* current = nullptr;
    static hb_buffer_t* buf = hb_buffer_create();
    ShapeCache& cache = shapeCache();
    hb_language_t hbLanguage = hb_language_from_string(language.empty() ? "en" : language.c_str(), -1);
    while (i < b) {
        // One run: consecutive characters drawn by the same face.
        size_t runStart = i;
        FontFace* face = nullptr;
        for (; i < b; ++i) {
            char32_t c = cps[i].c;
            FontFace* f;
            if (current && (isMarkOrFormat(c) || (isNeutral(c) && current->hasGlyph(c)))) f = current;
            else if (isMarkOrFormat(c)) f = chain.empty() ? nullptr : chain.front();
            else f = font.faceFor(c, bold, language);
            if (!face) face = f;
            if (f != face) break;
            current = f;
        }
        if (!face) continue;
        current = face;
        uint32_t from = cps[runStart].byte;
        uint32_t to = i < cps.size() ? cps[i].byte : static_cast<uint32_t>(text.size());
        face->setPixelSize(s.pixelSize);
        bool synthBold = bold && !face->boldStyle();
        float extra = synthBold ? std::max(0.5f, s.pixelSize / 24.0f) : 0.0f;
        // One word at a time (a word with the spaces after it), so an edit reshapes only its word.
        uint32_t segStart = from;
        while (segStart < to) {
            uint32_t segEnd = segStart;
            while (segEnd < to && text[segEnd] != ' ') ++segEnd;
            while (segEnd < to && text[segEnd] == ' ') ++segEnd;
            std::string_view seg(text.data() + segStart, segEnd - segStart);
            std::string key;
            const std::vector<CachedGlyph>* shaped = nullptr;
            std::vector<CachedGlyph> fresh;
            if (cache.enabled) {
                key.reserve(seg.size() + language.size() + 24);
                key.append(std::to_string(face->id())).push_back('|');
                key.append(std::to_string(s.pixelSize)).push_back('|');
                key.append(language).push_back('|');
                key.append(seg);
                if (auto it = cache.runs.find(key); it != cache.runs.end()) {
                    shaped = &it->second;
                    ++cache.stats.hits;
                }
            }
            if (!shaped) {
                hb_buffer_clear_contents(buf);
                hb_buffer_add_utf8(buf, seg.data(), static_cast<int>(seg.size()), 0, static_cast<int>(seg.size()));
                hb_buffer_set_language(buf, hbLanguage);
                hb_buffer_guess_segment_properties(buf);
                hb_shape(face->hb(), buf, nullptr, 0);
                unsigned count = 0;
                hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
                hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
                fresh.reserve(count);
                for (unsigned g = 0; g < count; ++g)
                    fresh.push_back({info[g].codepoint, pos[g].x_advance / 64.0f,
                                     {pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f}, info[g].cluster});
                if (cache.enabled) {
                    ++cache.stats.misses;
                    if (cache.runs.size() >= ShapeCache::kMaxEntries) cache.runs.clear();
                    shaped = &cache.runs.emplace(std::move(key), std::move(fresh)).first->second;
                } else {
                    shaped = &fresh;
                }
            }
            for (const CachedGlyph& cg : *shaped) {
                PGlyph pg;
                pg.face = face;
                pg.glyph = cg.glyph;
                pg.advance = cg.advance + (cg.advance > 0 ? extra : 0);
                pg.offset = cg.offset;
                pg.cluster = segStart + cg.cluster;
                pg.embolden = synthBold;
                pg.slant = slant;
                out.push_back(pg);
            }
            segStart = segEnd;
        }
    }
}

char32_t cpAt(const std::vector<Cp>& cps, uint32_t byte) {
    auto it = std::lower_bound(cps.begin(), cps.end(), byte, [](const Cp& c, uint32_t b) { return c.byte < b; });
    return it != cps.end() && it->byte == byte ? it->c : 0;
}

}  // namespace

namespace detail {
void relayoutAllLabels();  // label.cpp
}

void setTextLanguage(std::string tag) {
    LanguageState& st = languageState();
    if (tag == st.tag) return;
    st.tag = std::move(tag);
    ++st.generation;
    detail::relayoutAllLabels();
    TextMesh::repaintAll();
}
const std::string& textLanguage() { return languageState().tag; }
uint64_t textLanguageGeneration() { return languageState().generation; }

ShapeCacheStats shapeCacheStats() {
    ShapeCacheStats st = shapeCache().stats;
    st.entries = shapeCache().runs.size();
    return st;
}
void resetShapeCache() {
    shapeCache().runs.clear();
    shapeCache().stats = {};
}
void setShapeCacheEnabled(bool on) { shapeCache().enabled = on; }

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (const Cp& c : decodeWithOffsets(s)) out.push_back(c.c);
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

TextLayout layoutText(const std::string& text, const TextLayoutSettings& s) {
    TextLayout out;
    out.pixelSize = s.pixelSize;
    if (!s.font || s.font->faces(false).empty() || s.pixelSize <= 0) return out;
    FontFace* primary = s.font->faces(isBold(s.style)).front();
    primary->setPixelSize(s.pixelSize);
    const float asc = primary->ascender(), desc = primary->descender();
    const float lineAdvance = primary->lineHeight() * s.lineSpacing;
    const float maxW = s.box.x;

    std::vector<Cp> cps = decodeWithOffsets(text);
    std::vector<PGlyph> glyphs;
    std::vector<Unit> units;
    struct PendingLine {
        size_t unitBegin, unitEnd;
        uint32_t firstByte, endByte;
    };
    std::vector<PendingLine> pending;

    size_t p = 0;
    while (true) {
        size_t q = p;
        while (q < cps.size() && cps[q].c != '\n') ++q;
        uint32_t paraStart = p < cps.size() ? cps[p].byte : static_cast<uint32_t>(text.size());
        uint32_t paraEnd = q < cps.size() ? cps[q].byte : static_cast<uint32_t>(text.size());

        size_t g0 = glyphs.size();
        if (q > p) shapeParagraph(text, cps, p, q, s, glyphs);
        // Clusters into units, in visual order.
        size_t u0 = units.size();
        for (size_t g = g0; g < glyphs.size();) {
            Unit u;
            u.byteStart = glyphs[g].cluster;
            u.glyphBegin = g;
            while (g < glyphs.size() && glyphs[g].cluster == u.byteStart) u.advance += glyphs[g++].advance;
            u.glyphEnd = g;
            char32_t c = cpAt(cps, u.byteStart);
            u.space = isSpace(c);
            u.cjk = isCjk(c);
            units.push_back(u);
        }
        std::vector<uint32_t> starts;
        for (size_t k = u0; k < units.size(); ++k) starts.push_back(units[k].byteStart);
        std::sort(starts.begin(), starts.end());
        for (size_t k = u0; k < units.size(); ++k) {
            auto it = std::upper_bound(starts.begin(), starts.end(), units[k].byteStart);
            units[k].byteEnd = it != starts.end() ? *it : paraEnd;
        }

        // Greedy line filling at the language's break opportunities.
        const std::vector<char> breaks =
            lineBreaks(text, paraStart, paraEnd, s.language.empty() ? textLanguage() : s.language);
        auto breakAfter = [&](const Unit& u) {
            return u.byteEnd > paraStart && u.byteEnd < paraEnd && breaks[u.byteEnd - paraStart];
        };
        size_t i = u0, n = units.size();
        bool firstLine = true;
        do {
            if (!firstLine) {
                while (i < n && units[i].space) ++i;  // a wrapped line starts at its first word
                if (i >= n) break;
            }
            size_t start = i, end = n;
            float x = 0;
            long lastBreak = -1;
            for (size_t j = start; j < n; ++j) {
                const Unit& u = units[j];
                if (s.wrap && !u.space && j > start && x + u.advance > maxW + 0.01f) {
                    end = lastBreak >= static_cast<long>(start) ? static_cast<size_t>(lastBreak) + 1 : j;
                    break;
                }
                x += u.advance;
                if (j + 1 < n && breakAfter(u)) lastBreak = static_cast<long>(j);
            }
            uint32_t fb = firstLine ? paraStart : units[start].byteStart;
            uint32_t eb = end == n ? paraEnd : units[end].byteStart;
            pending.push_back({start, end, fb, eb});
            i = end;
            firstLine = false;
        } while (i < n);

        if (q >= cps.size()) break;
        p = q + 1;
    }

    size_t lineCount = pending.size();
    size_t keep = lineCount;
    if (s.truncate && lineAdvance > 0) {
        float room = s.box.y - (asc - desc);
        size_t fit = room < 0 ? 1 : 1 + static_cast<size_t>(std::floor(room / lineAdvance + 1e-3f));
        keep = std::min(lineCount, std::max<size_t>(1, fit));
    }
    float blockH = (asc - desc) + (keep > 0 ? static_cast<float>(keep - 1) * lineAdvance : 0);
    int row = static_cast<int>(s.alignment) / 3, col = static_cast<int>(s.alignment) % 3;
    float top = row == 0 ? s.box.y : (row == 1 ? (s.box.y + blockH) * 0.5f : blockH);
    float widest = 0;

    for (size_t k = 0; k < keep; ++k) {
        const PendingLine& pl = pending[k];
        float width = 0, trailing = 0;
        for (size_t j = pl.unitBegin; j < pl.unitEnd; ++j) {
            width += units[j].advance;
            trailing = units[j].space ? trailing + units[j].advance : 0;
        }
        float drawn = width - trailing;
        widest = std::max(widest, drawn);
        TextLine line;
        line.baseline = top - asc - static_cast<float>(k) * lineAdvance;
        line.width = drawn;
        line.left = col == 0 ? 0 : (col == 1 ? (s.box.x - drawn) * 0.5f : s.box.x - drawn);
        line.firstByte = pl.firstByte;
        line.endByte = pl.endByte;
        line.ascender = asc;
        line.descender = desc;
        float x = line.left;
        for (size_t j = pl.unitBegin; j < pl.unitEnd; ++j) {
            const Unit& u = units[j];
            out.carets.push_back({u.byteStart, x, static_cast<int>(k)});
            float gx = x;
            for (size_t g = u.glyphBegin; g < u.glyphEnd; ++g) {
                const PGlyph& pg = glyphs[g];
                LaidGlyph lg;
                lg.face = pg.face;
                lg.glyph = pg.glyph;
                lg.pen = {gx + pg.offset.x, line.baseline + pg.offset.y};
                lg.embolden = pg.embolden;
                lg.slant = pg.slant;
                lg.byte = pg.cluster;
                out.glyphs.push_back(lg);
                gx += pg.advance;
            }
            x += u.advance;
        }
        float endX = line.left + width;
        out.carets.push_back({pl.endByte, endX, static_cast<int>(k)});
        out.lines.push_back(line);
    }
    std::stable_sort(out.carets.begin(), out.carets.end(),
                     [](const CaretStop& a, const CaretStop& b) { return a.byte < b.byte; });
    out.extent = {widest, blockH};
    out.fits = keep == lineCount && blockH <= s.box.y + 0.5f && (s.wrap || widest <= s.box.x + 0.5f);
    if (s.wrap) {
        // A single cluster wider than the box cannot fit however it wraps.
        for (const Unit& u : units)
            if (!u.space && u.advance > s.box.x + 0.5f) out.fits = false;
    }
    return out;
}

}  // namespace eng::ui
