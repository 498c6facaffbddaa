// Shaping and line layout of label text. UTF-8 is split into paragraphs at
// '\n'; each paragraph is cut into runs by the face that has each character
// (combining marks stay with their base), runs are shaped by HarfBuzz (so
// Thai and other scripts that need shaping come out right), then lines are
// filled greedily: breaks after spaces and between CJK characters, and
// anywhere between clusters when one word is wider than the line.
// Everything here is in pixels of the rasterised size, origin at the box's
// bottom-left corner. Right-to-left reordering is not done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/font.h"

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
    FontPtr font;
    int pixelSize = 32;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;               // false: lines break only at '\n'
    bool truncate = false;          // drop lines below the box (the first line always stays)
    Vec2 box;                       // pixels
    std::string language;           // language tag ("th", "ja"); empty: textLanguage()
};

// The language labels are shaped and broken for unless they say otherwise;
// setting it marks every label for a new layout.
void setTextLanguage(std::string tag);
const std::string& textLanguage();
// Counts changes of textLanguage().
uint64_t textLanguageGeneration();

// The shaped-run cache: counts since the last reset, and a switch so figures
// can compare with shaping everything afresh.
struct ShapeCacheStats {
    uint64_t hits = 0, misses = 0;
    size_t entries = 0;
};
ShapeCacheStats shapeCacheStats();
void resetShapeCache();  // drops entries and counts
void setShapeCacheEnabled(bool on);

struct LaidGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    Vec2 pen;        // baseline origin in the box
    bool embolden = false, slant = false;
    uint32_t byte = 0;  // start of its cluster in the text
};

struct TextLine {
    float baseline = 0;
    float left = 0, width = 0;       // drawn extent (trailing spaces excluded)
    uint32_t firstByte = 0, endByte = 0;
    float ascender = 0, descender = 0;
};

// Where a caret can sit: before the character starting at byte (endByte of a line: after it).
struct CaretStop {
    uint32_t byte = 0;
    float x = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<CaretStop> carets;  // ordered by byte
    Vec2 extent;                    // width of the widest line, height of the block
    bool fits = true;               // everything fits the box (height; and width when not wrapping)
    int pixelSize = 0;
};

TextLayout layoutText(const std::string& utf8, const TextLayoutSettings& s);

// UTF-8 helpers shared with text fields.
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace eng::ui
