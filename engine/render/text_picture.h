// Pictures of text rasterised with FreeType: white-on-clear glyph coverage
// tinted with a colour, for number faces, 3D text and labels. Lines split at
// '\n'; glyphs missing from the first font come from the fallbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextPictureOptions {
    bool bold = false;
    TextAlign align = TextAlign::Center;
    int padding = 2;           // clear pixels around the text
    float lineSpacing = 1.0f;  // times the font's line height
    // Optional outline drawn under the glyphs, in pixels (0 = none).
    int outline = 0;
    Color outlineColor = Color::black();
    // When both are set, the text is centred in a picture of this size
    // (clipped if larger), e.g. a square number face.
    int width = 0, height = 0;
    // With a fixed size: centre the drawn glyphs themselves instead of the
    // line box, so digits sit in the middle whatever the font's descent.
    bool centreInk = false;
    // Horizontal scale of the glyphs (1 = the font's own width): a long label
    // keeps its height and is drawn condensed.
    float squeeze = 1.0f;
};

class TextPicture {
public:
    // Null, with a logged error, when no font can be loaded. An empty text
    // gives a clear picture of padding size.
    static TexturePtr render(const std::string& utf8, int pixelSize, Color color = Color::white(),
                             const TextPictureOptions& options = {});
    // Whether any font was found.
    static bool available();
    // Width and height in pixels the text would take (without padding).
    static Vec2 measure(const std::string& utf8, int pixelSize, bool bold = false);
    // Width and height of the drawn glyphs alone (one line), horizontally
    // scaled by `squeeze`.
    static Vec2 measureInk(const std::string& utf8, int pixelSize, bool bold = false, float squeeze = 1.0f);
};

// Glyphs drawn as a face's missing box by any text path (labels, shaped
// pictures, text pictures) since the process started: what tests read to
// tell a text drawn in a face without its script.
uint64_t missingGlyphsDrawn();
void countMissingGlyph();

namespace detail {
// One-channel coverage (rows of `width`) grown by a disc of `radius` pixels:
// every pixel takes the largest value within the disc around it (the outline).
std::vector<uint8_t> dilateDisc(const std::vector<uint8_t>& coverage, int width, int height, int radius);
}  // namespace detail

}  // namespace eng
