// Pictures of text rasterised with FreeType: white-on-clear glyph coverage
// tinted with a colour, for number faces, 3D text and labels. Lines split at
// '\n'; glyphs missing from the first font come from the fallbacks.
#pragma once

#include <string>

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
};

}  // namespace eng
