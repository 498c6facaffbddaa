/*
 * Turns UTF-8 text into positioned glyphs, lines and caret stops, with HarfBuzz shaping the
 * characters and ICU naming the places where lines may break. layoutText() decodes the text, takes
 * it a paragraph at a time, shapes it through a cache of words, gathers glyphs into units, fills
 * lines with them and then places the lines by alignment. relayoutText() keeps the lines before an
 * edit and lays out the rest. Offsets are bytes of the text throughout, and y grows upwards.
 * Function-level buffers are reused between calls, so layouts must not overlap.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <map>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font_face.h"

namespace eng::ui {

namespace {

// The generation grows with each change of tag, so a holder of an older number can tell that its
// layout was made for another language.
struct LanguageState {
    std::string tag;
    uint64_t generation = 0;
};
LanguageState& languageState() {
    static LanguageState s;
    // A reset starts the next run (or test) in no language, as a fresh process does.
    static const bool registered = (registerReset(&s, [] {
                                        // A reset bumps the generation but, unlike
                                        // setTextLanguage(), lays out nothing again.
                                        s.tag.clear();
                                        ++s.generation;
                                    }),
                                    true);
    (void)registered;
    return s;
}

// Advance and offset are in pixels. The cluster is the byte where the glyph's characters start:
// relative to the word inside the cache, to the whole text once copied out.
struct PGlyph {
    FontFace* face;
    uint32_t glyph;
    float advance;
    Vec2 offset;
    uint32_t cluster;
    bool embolden, slant;
};

// Shaped words, clusters relative to the word's first byte.
struct ShapeCache {
    std::unordered_map<std::string, std::vector<PGlyph>> runs;
    ShapeCacheStats stats;
    bool enabled = true;
    // When a new word meets a full cache the whole map is emptied; there is no eviction of single
    // entries.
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
    // ICU locale names use underscores, so "pt-BR" becomes "pt_BR".
    for (char& c : locale)
        if (c == '-') c = '_';
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        log::warnf("ui", "no line breaker for '{}' ({}); lines break at spaces only", language, u_errorName(status));
        // The null is stored as well, so a language that failed is not tried or logged again.
        bi = nullptr;
    }
    (*iters)[language] = bi;
    return bi;
}

// breaks[k] is true when a line may start at byte `from + k` of text.
std::vector<char> lineBreaks(const std::string& text, uint32_t from, uint32_t to, const std::string& language) {
    // One entry more than there are bytes, so the offset of the paragraph's end is a valid index.
    std::vector<char> breaks(to - from + 1, 0);
    UBreakIterator* bi = lineBreaker(language);
    if (!bi) {
        // Without an iterator a line may start after a space: "ab cd" sets entry 3.
        for (uint32_t i = from; i < to; ++i)
            if (text[i] == ' ' && i + 1 <= to) breaks[i + 1 - from] = 1;
        return breaks;
    }
    UErrorCode status = U_ZERO_ERROR;
    static UText shared = UTEXT_INITIALIZER;  // reopened on each call, never freed: no allocation per layout
    // Opening the text at `from` makes ICU's positions byte offsets from the paragraph's start,
    // the same as the indices of breaks.
    UText* ut = utext_openUTF8(&shared, text.data() + from, static_cast<int64_t>(to - from), &status);
    ubrk_setUText(bi, ut, &status);
    if (U_SUCCESS(status)) {
        // ICU also reports the start and the end as boundaries; they are left out because a
        // paragraph's edges are no choice for the line filler.
        for (int32_t b = ubrk_first(bi); b != UBRK_DONE; b = ubrk_next(bi))
            if (b > 0 && static_cast<uint32_t>(b) < to - from) breaks[static_cast<size_t>(b)] = 1;
    }
    return breaks;
}

struct Cp {
    char32_t c;
    uint32_t byte;
};

// The smallest piece a line can be split into: the glyphs of one cluster, such as a letter with
// its accent or a ligature. glyphBegin and glyphEnd index the shared glyph list, and byteEnd is
// where the next cluster in text order starts.
struct Unit {
    uint32_t byteStart = 0, byteEnd = 0;
    float advance = 0;
    size_t glyphBegin = 0, glyphEnd = 0;
    bool space = false, cjk = false;
};

hb_unicode_general_category_t category(char32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
}

// Characters that belong to the one before them. shapeRuns() keeps them in its face, since
// HarfBuzz can place an accent on its letter only within one run.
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

// Spaces and punctuation suit many scripts, so shapeRuns() leaves them with the current face if it
// has them. A comma then does not split a sentence drawn in a fallback face.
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

// Tab is named because its Unicode category is control, not space.
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || category(c) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

// Scripts written without spaces between words that may break between any two characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Malformed input does not stop decoding. A byte that starts no complete sequence becomes U+FFFD
// and is skipped alone; an overlong form, a surrogate or a value above 0x10FFFF becomes one U+FFFD
// for its full length. Offsets rise strictly, which cpAt() needs for its search.
void decodeWithOffsets(const std::string& s, std::vector<Cp>& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c = 0xFFFD;
        size_t len = 1;
        // The bound is tested before the read, so a sequence cut off by the end of the string is
        // not read past it.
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
}

std::vector<Cp> decodeWithOffsets(const std::string& s) {
    std::vector<Cp> out;
    decodeWithOffsets(s, out);
    return out;
}

// Shapes the characters cps[a, b) (bytes [from, to) of text) as runs of the
// face that has each character; clusters are bytes of text.
void shapeRuns(const std::string& text, const std::vector<Cp>& cps, size_t a, size_t b, uint32_t to,
               const TextLayoutSettings& s, const std::string& language, hb_language_t hbLanguage,
               std::vector<PGlyph>& out) {
    static hb_buffer_t* buf = hb_buffer_create();
    const bool bold = isBold(s.style), slant = isItalic(s.style);
    const Font& font = *s.font;
    const auto& chain = font.faces(bold, language);
    size_t i = a;
    FontFace* current = nullptr;
    while (i < b) {
        // One run: consecutive characters drawn by the same face.
        size_t runStart = i;
        FontFace* face = nullptr;
        for (; i < b; ++i) {
            char32_t c = cps[i].c;
            FontFace* f;
            // A mark or neutral stays with the face before it. A mark that opens the range has no
            // such face and takes the first of the chain.
            if (current && (isMarkOrFormat(c) || (isNeutral(c) && current->hasGlyph(c)))) f = current;
            else if (isMarkOrFormat(c)) f = chain.empty() ? nullptr : chain.front();
            else f = font.faceFor(c, bold, language);
            if (!face) face = f;
            // The character that needs another face is not consumed; the next run starts with it.
            if (f != face) break;
            current = f;
        }
        // This is reached with i at b, when none of the remaining characters found a face, so the
        // loop ends.
        if (!face) continue;
        current = face;
        const uint32_t from = cps[runStart].byte;
        const uint32_t end = i < b ? cps[i].byte : to;
        // A face serves texts of several sizes, so its size is set before shaping.
        face->setPixelSize(s.pixelSize);
        hb_buffer_clear_contents(buf);
        // HarfBuzz gets the whole text with the run marked in it. It can then see the neighbours,
        // which matters for joining scripts, and its clusters come out as bytes of text.
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), from, static_cast<int>(end - from));
        hb_buffer_set_language(buf, hbLanguage);
        // Fills in script and direction from the characters; the language set above is kept. A
        // right-to-left run comes back in visual order, with falling clusters.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face->hb(), buf, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        const bool synthBold = bold && !face->boldStyle();
        // Room for artificial emboldening, where the face itself is not bold: 2 px at size 48, and
        // no less than 0.5 px. Glyphs without an advance, such as accents, get none below, so they
        // stay on their letter.
        const float extra = synthBold ? std::max(0.5f, s.pixelSize / 24.0f) : 0.0f;
        for (unsigned g = 0; g < count; ++g) {
            PGlyph pg;
            pg.face = face;
            pg.glyph = info[g].codepoint;
            // HarfBuzz positions are in 64ths of a pixel here: 640 is 10 px.
            pg.advance = pos[g].x_advance / 64.0f + (pos[g].x_advance > 0 ? extra : 0);
            pg.offset = {pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f};
            pg.cluster = info[g].cluster;
            pg.embolden = synthBold;
            pg.slant = slant;
            out.push_back(pg);
        }
    }
}

// Shapes cps[a, b) of one paragraph. With the cache on, a word at a time (a
// word with the spaces after it), each looked up by its text, the font, size,
// style and language first, so an edit shapes only the words it touches.
// Where cached words end: at line-break opportunities (breaks, relative to the
// paragraph's first byte), except that between CJK characters only about one
// opportunity in four ends a word, chosen by the character so the same text
// is cut the same way wherever a layout starts.
bool endsCachedWord(const std::vector<Cp>& cps, size_t j, uint32_t paraStart, const std::vector<char>& breaks) {
    // j must be above 0, since the character before it is read; shapeParagraph() starts at i + 1.
    if (!breaks[cps[j].byte - paraStart]) return false;
    const char32_t before = cps[j - 1].c;
    if (!isCjk(before)) return true;
    // The multiplication mixes the character's bits and the shift leaves the top three, a number
    // from 0 to 7. Two of these eight are 0 modulo 4, hence one in four.
    return ((static_cast<uint32_t>(before) * 2654435761u) >> 29) % 4 == 0;
}

void shapeParagraph(const std::string& text, const std::vector<Cp>& cps, size_t a, size_t b,
                    const TextLayoutSettings& s, const std::vector<char>& breaks, std::vector<PGlyph>& out) {
    const std::string& language = s.language.empty() ? textLanguage() : s.language;
    hb_language_t hbLanguage = hb_language_from_string(language.empty() ? "en" : language.c_str(), -1);
    const uint32_t paraEnd = b < cps.size() ? cps[b].byte : static_cast<uint32_t>(text.size());
    ShapeCache& cache = shapeCache();
    // With the cache off the paragraph is shaped as one piece.
    if (!cache.enabled) {
        shapeRuns(text, cps, a, b, paraEnd, s, language, hbLanguage, out);
        return;
    }
    std::string key;
    key.reserve(64);
    key.append(std::to_string(s.font->serial())).push_back('|');
    key.append(std::to_string(s.pixelSize)).push_back('|');
    key.push_back(static_cast<char>('0' + static_cast<int>(s.style)));
    key.append(language).push_back('|');
    // What precedes the word is the same for the whole paragraph, so the key is cut back to this
    // length and the next word appended. Any new setting that affects shaping must go into this
    // prefix, or words would be reused wrongly.
    const size_t prefix = key.size();
    std::vector<PGlyph> fresh;
    size_t i = a;
    while (i < b) {
        size_t j = i + 1;
        while (j < b && !endsCachedWord(cps, j, cps[a].byte, breaks)) ++j;
        const uint32_t from = cps[i].byte, to = j < b ? cps[j].byte : paraEnd;
        key.resize(prefix);
        key.append(text, from, to - from);
        auto it = cache.runs.find(key);
        if (it != cache.runs.end()) {
            ++cache.stats.hits;
        } else {
            ++cache.stats.misses;
            fresh.clear();
            shapeRuns(text, cps, i, j, to, s, language, hbLanguage, fresh);
            // Stored clusters count from the word's start so that the word fits anywhere: cluster
            // 13 of a word at byte 12 is kept as 1, and becomes 41 when the word recurs at byte
            // 40.
            for (PGlyph& g : fresh) g.cluster -= from;
            // Clearing comes before the insertion, so the iterator used below stays valid.
            if (cache.runs.size() >= ShapeCache::kMaxEntries) cache.runs.clear();
            it = cache.runs.emplace(key, fresh).first;
        }
        for (const PGlyph& g : it->second) {
            out.push_back(g);
            out.back().cluster += from;
        }
        i = j;
    }
}

// Gives 0 when no character starts at this byte.
char32_t cpAt(const std::vector<Cp>& cps, uint32_t byte) {
    auto it = std::lower_bound(cps.begin(), cps.end(), byte, [](const Cp& c, uint32_t b) { return c.byte < b; });
    return it != cps.end() && it->byte == byte ? it->c : 0;
}

}  // namespace

namespace detail {
void relayoutAllLabels();  // label.cpp
}

void setTextLanguage(std::string tag) {
    // The tag must change before the labels are laid out again, because layouts without a language
    // of their own read it. Cached words can stay, as the language is part of their key.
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
// Entries stay in place while the cache is off. relayoutText() then falls back to full layouts.
void setShapeCacheEnabled(bool on) { shapeCache().enabled = on; }

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (const Cp& c : decodeWithOffsets(s)) out.push_back(c.c);
    return out;
}

// The value's range decides the length, from one byte to four. U+00E9 takes two: 0xC0 | 3 and 0x80
// | 0x29, that is C3 A9.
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

// Works in two stages: paragraphs are first split into pending lines, then the lines that are kept
// are placed, since vertical alignment needs their number. Without a usable font or with a size of
// 0 the result has no lines; empty text still gives one line with one caret stop.
TextLayout layoutText(const std::string& text, const TextLayoutSettings& s) {
    TextLayout out;
    out.pixelSize = s.pixelSize;
    if (!s.font || s.font->faces(false).empty() || s.pixelSize <= 0) return out;
    // This face sets ascender, descender and line height for the whole text, so a glyph from a
    // fallback face does not change the spacing.
    FontFace* primary = s.font->faces(isBold(s.style)).front();
    primary->setPixelSize(s.pixelSize);
    const float asc = primary->ascender(), desc = primary->descender();
    const float lineAdvance = primary->lineHeight() * s.lineSpacing;
    const float maxW = s.box.x;

    // Scratch buffers kept between layouts (main thread only): a label update allocates little.
    static std::vector<PGlyph> glyphs;
    static std::vector<Unit> units;
    static std::vector<uint32_t> starts;
    static std::vector<Cp> cps;
    glyphs.clear();
    units.clear();
    decodeWithOffsets(text, cps);
    out.glyphs.reserve(cps.size());
    out.carets.reserve(cps.size() + 8);
    struct PendingLine {
        size_t unitBegin, unitEnd;
        uint32_t firstByte, endByte, decidedByte;
    };
    static std::vector<PendingLine> pending;
    pending.clear();

    size_t p = 0;
    // The end is tested at the bottom so that a final newline opens one more, empty paragraph:
    // "a\n" gives two lines.
    while (true) {
        size_t q = p;
        while (q < cps.size() && cps[q].c != '\n') ++q;
        uint32_t paraStart = p < cps.size() ? cps[p].byte : static_cast<uint32_t>(text.size());
        uint32_t paraEnd = q < cps.size() ? cps[q].byte : static_cast<uint32_t>(text.size());

        const std::vector<char> breaks =
            lineBreaks(text, paraStart, paraEnd, s.language.empty() ? textLanguage() : s.language);
        size_t g0 = glyphs.size();
        if (q > p) shapeParagraph(text, cps, p, q, s, breaks, glyphs);
        // Clusters into units, in visual order.
        size_t u0 = units.size();
        // Adjacent glyphs with the same cluster join into one unit. A ligature is judged a space
        // or CJK by its first character.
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
        starts.clear();
        for (size_t k = u0; k < units.size(); ++k) starts.push_back(units[k].byteStart);
        // Right-to-left text has its units in falling byte order, so the next one in the list is
        // not the next in the text. The sorted starts give each unit its end: with {0, 2, 5}, the
        // unit at 2 ends at 5.
        if (!std::is_sorted(starts.begin(), starts.end())) std::sort(starts.begin(), starts.end());
        for (size_t k = u0; k < units.size(); ++k) {
            auto it = std::upper_bound(starts.begin(), starts.end(), units[k].byteStart);
            units[k].byteEnd = it != starts.end() ? *it : paraEnd;
        }

        // Greedy line filling at the language's break opportunities.
        auto breakAfter = [&](const Unit& u) {
            return u.byteEnd > paraStart && u.byteEnd < paraEnd && breaks[u.byteEnd - paraStart];
        };
        size_t i = u0, n = units.size();
        bool firstLine = true;
        // The body runs once even without units, which gives an empty paragraph its line.
        do {
            if (!firstLine) {
                while (i < n && units[i].space) ++i;  // a wrapped line starts at its first word
                if (i >= n) break;
            }
            size_t start = i, end = n;
            float x = 0;
            long lastBreak = -1;
            // Tells relayoutText() how far the text was read to settle this line. A paragraph's
            // last line depends on all of it.
            uint32_t decided = paraEnd;
            for (size_t j = start; j < n; ++j) {
                const Unit& u = units[j];
                // Spaces may hang over the edge without causing a wrap. Requiring j > start puts
                // at least one unit on a line, so the loop advances even when a unit is wider than
                // the box.
                if (s.wrap && !u.space && j > start && x + u.advance > maxW + 0.01f) {
                    // Goes back to the last opportunity, or splits the word when there is none.
                    // With units 10 wide and a box of 60, "aaa bbb" overflows at the last b; the
                    // line ends after the space, and its decided byte is 7.
                    end = lastBreak >= static_cast<long>(start) ? static_cast<size_t>(lastBreak) + 1 : j;
                    decided = u.byteEnd;
                    break;
                }
                x += u.advance;
                if (j + 1 < n && breakAfter(u)) lastBreak = static_cast<long>(j);
            }
            uint32_t fb = firstLine ? paraStart : units[start].byteStart;
            uint32_t eb = end == n ? paraEnd : units[end].byteStart;
            pending.push_back({start, end, fb, eb, decided});
            i = end;
            firstLine = false;
        } while (i < n);

        if (q >= cps.size()) break;
        p = q + 1;
    }

    size_t lineCount = pending.size();
    size_t keep = lineCount;
    if (s.truncate && lineAdvance > 0) {
        // The first line needs its glyph height, the others a line advance. For a glyph height of
        // 30, an advance of 40 and a box 112 high, room is 82 and three lines fit; one is kept
        // however low the box.
        float room = s.box.y - (asc - desc);
        size_t fit = room < 0 ? 1 : 1 + static_cast<size_t>(std::floor(room / lineAdvance + 1e-3f));
        keep = std::min(lineCount, std::max<size_t>(1, fit));
    }
    float blockH = (asc - desc) + (keep > 0 ? static_cast<float>(keep - 1) * lineAdvance : 0);
    // The alignment is read as a grid of three by three: 5 is row 1, column 2, the middle right.
    int row = static_cast<int>(s.alignment) / 3, col = static_cast<int>(s.alignment) % 3;
    // Measured from the bottom of the box. A block of 40 in a box of 100 has its top at 100, 70 or
    // 40.
    float top = row == 0 ? s.box.y : (row == 1 ? (s.box.y + blockH) * 0.5f : blockH);
    float widest = 0;

    for (size_t k = 0; k < keep; ++k) {
        const PendingLine& pl = pending[k];
        float width = 0, trailing = 0;
        for (size_t j = pl.unitBegin; j < pl.unitEnd; ++j) {
            width += units[j].advance;
            // A non-space resets the sum, so what remains is the spaces at the line's end. They do
            // not count for alignment or extent, yet the caret can still stand after them.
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
        line.decidedByte = pl.decidedByte;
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
                // The offset moves this glyph alone; the pen for the next one follows the
                // advances.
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
        // The end of a wrapped line and the start of the next can share a byte, with a stop on
        // either line.
        out.carets.push_back({pl.endByte, endX, static_cast<int>(k)});
        out.lines.push_back(line);
    }
    auto byByte = [](const CaretStop& a, const CaretStop& b) { return a.byte < b.byte; };
    // Sorting is needed when right-to-left text put stops out of order. It must be stable so that
    // of two stops at one byte the earlier line's comes first.
    if (!std::is_sorted(out.carets.begin(), out.carets.end(), byByte))
        std::stable_sort(out.carets.begin(), out.carets.end(), byByte);
    out.extent = {widest, blockH};
    out.fits = keep == lineCount && blockH <= s.box.y + 0.5f && (s.wrap || widest <= s.box.x + 0.5f);
    if (s.wrap) {
        // A single cluster wider than the box cannot fit however it wraps.
        for (const Unit& u : units)
            if (!u.space && u.advance > s.box.x + 0.5f) out.fits = false;
    }
    return out;
}

// previous must be the layout of previousText under the same settings; apart from the pixel size
// that is not compared here. The result joins the kept lines with a layout of the text from the
// first line that may have changed.
TextLayout relayoutText(const TextLayout& previous, const std::string& previousText, const std::string& text,
                        const TextLayoutSettings& s) {
    // Break opportunities look a few characters past a line's end.
    constexpr uint32_t kContext = 16;
    const int row = static_cast<int>(s.alignment) / 3;
    // Middle and bottom alignment move the kept lines when the line count changes, and truncation
    // may have dropped lines, so these cases get a full layout.
    if (!shapeCache().enabled || row != 0 || s.truncate || previous.lines.size() < 2 ||
        previous.pixelSize != s.pixelSize)
        return layoutText(text, s);
    size_t same = 0;
    const size_t limit = std::min(previousText.size(), text.size());
    while (same < limit && previousText[same] == text[same]) ++same;
    // Keep lines [0, m): each was decided by characters before the change.
    size_t m = 0;
    // If the first 100 bytes agree and lines were decided at 40, 84 and 90, the first two are
    // kept: 84 + 16 still reaches no further than 100. The last line is not kept.
    while (m + 1 < previous.lines.size() && previous.lines[m].decidedByte + kContext <= same &&
           previous.lines[m].decidedByte < previousText.size())
        ++m;
    if (m == 0) return layoutText(text, s);
    const uint32_t cut = previous.lines[m].firstByte;
    // Lines are reused when the cut falls inside a paragraph. Testing for 0 first keeps the index
    // in range.
    if (cut == 0 || text[cut - 1] == '\n') return layoutText(text, s);

    TextLayoutSettings rest = s;
    // The tail is laid out as a text of its own, with bytes from 0 and its first line at the top
    // of the box; both are corrected below.
    TextLayout tail = layoutText(text.substr(cut), rest);
    if (tail.lines.empty()) return layoutText(text, s);
    TextLayout out;
    out.pixelSize = s.pixelSize;
    const TextLine& firstKept = previous.lines.front();
    // Baselines fall from line to line, so the difference is positive: 170 and 130 give 40, and
    // with three lines kept the tail moves by -120.
    const float lineAdvance = m > 0 && previous.lines.size() > 1 ? firstKept.baseline - previous.lines[1].baseline : 0;
    const float shift = -lineAdvance * static_cast<float>(m);  // the tail's lines sit below the kept ones
    out.lines.reserve(m + tail.lines.size());
    out.lines.assign(previous.lines.begin(), previous.lines.begin() + static_cast<long>(m));
    // Kept glyphs and caret stops come first (lines are in order; glyphs within a line in visual order).
    size_t keptGlyphs = 0, keptCarets = 0;
    // Looks for the last glyph before the cut, not the first one after it, so the order of glyphs
    // within a line does not matter.
    for (size_t k = 0; k < previous.glyphs.size(); ++k)
        if (previous.glyphs[k].byte < cut) keptGlyphs = k + 1;
    while (keptCarets < previous.carets.size() && previous.carets[keptCarets].line < static_cast<int>(m)) ++keptCarets;
    out.glyphs.reserve(keptGlyphs + tail.glyphs.size());
    out.glyphs.assign(previous.glyphs.begin(), previous.glyphs.begin() + static_cast<long>(keptGlyphs));
    out.carets.reserve(keptCarets + tail.carets.size());
    // Stops are chosen by line, not by byte, because the stop at the cut exists both as the end of
    // the last kept line and as the start of the tail.
    out.carets.assign(previous.carets.begin(), previous.carets.begin() + static_cast<long>(keptCarets));
    for (TextLine line : tail.lines) {
        line.baseline += shift;
        line.firstByte += cut;
        line.endByte += cut;
        line.decidedByte += cut;
        out.lines.push_back(line);
    }
    for (LaidGlyph g : tail.glyphs) {
        g.pen.y += shift;
        g.byte += cut;
        out.glyphs.push_back(g);
    }
    for (CaretStop c : tail.carets) {
        c.byte += cut;
        c.line += static_cast<int>(m);
        out.carets.push_back(c);
    }
    float widest = 0;
    for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
    const float asc = firstKept.ascender, desc = firstKept.descender;
    const float blockH = (asc - desc) + static_cast<float>(out.lines.size() - 1) * lineAdvance;
    out.extent = {widest, blockH};
    bool wideCluster = false;
    // With wrapping, a line wider than the box can only hold a single cluster too wide for it, so
    // the kept lines' widths stand in for the unit check in layoutText().
    for (size_t k = 0; k < m; ++k) wideCluster |= previous.lines[k].width > s.box.x + 0.5f && s.wrap;
    // The tail was measured against the full height of the box by itself, so the height of the
    // joined block has to be tested again.
    out.fits = tail.fits && !wideCluster && blockH <= s.box.y + 0.5f && (s.wrap || widest <= s.box.x + 0.5f);
    return out;
}

}  // namespace eng::ui
