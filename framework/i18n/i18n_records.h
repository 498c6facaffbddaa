// Per-language records the localised components and the manager hold: a font
// override for one language, and one picture, picture list or clip per language.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "framework/i18n/language_code.h"

namespace VornUtils::I18n {

// Horizontal alignment of an override: left 0, centre 1, right 2.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

struct I18NFonts {
    LanguageCode lang = LanguageCode::EN;
    eng::ui::FontPtr font;  // optional
    bool customLineSpacing = false;
    float lineSpacing = 1;
    bool customFontSizeOffset = false;
    int fontSizeOffsetPercent = 0;
    bool fontMaxSizeOffset = false;
    bool customAlignment = false;
    TextAlignment alignment = TextAlignment::Left;
    bool customFontStyle = false;
    eng::ui::FontStyle fontStyle = eng::ui::FontStyle::Normal;
};

struct I18NSprites {
    LanguageCode language = LanguageCode::EN;
    eng::ui::SpritePtr image;
};

struct I18NFrames {
    LanguageCode language = LanguageCode::EN;
    std::vector<eng::ui::SpritePtr> image;
};

struct I18NSounds {
    LanguageCode language = LanguageCode::EN;
    eng::ClipPtr clip;
};

// default + default × percent / 100, truncated toward zero (20, +15 % → 23; 20, −10 % → 18).
inline int OffsetSize(int size, int percent) { return size + size * percent / 100; }

}  // namespace VornUtils::I18n
