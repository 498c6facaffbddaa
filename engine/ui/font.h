// Typefaces for labels: a primary font file followed by the system's fallback
// chain (DejaVu, Noto, Noto CJK, Noto Thai, symbols), so any text finds its
// glyphs. A character no listed face has is looked for once among every font
// installed under /usr/share/fonts; if none has it, the primary face's
// "missing" box is drawn and a warning logged once per character.
//
// The chain depends on the text's language tag: the CJK collection gives
// Japanese ("ja"), Traditional Chinese ("zh-Hant"), Korean ("ko") and
// Simplified Chinese (every other tag) their own face, so a character such as
// 直 takes the glyph form its readers expect.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {

class FontFace;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
inline bool isBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
inline bool isItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }

class Font {
public:
    // The system chain (DejaVu Sans first). Null only when no font is installed.
    static std::shared_ptr<Font> system();
    // A font file first, then the system chain. Null (logged) when unreadable.
    static std::shared_ptr<Font> fromFile(const std::string& path, int faceIndex = 0);

    const std::string& name() const { return name_; }
    // The font file fromFile opened; empty for the system chain.
    const std::string& file() const { return file_; }
    // Faces in fallback order for regular or bold text (Simplified Chinese CJK face).
    const std::vector<FontFace*>& faces(bool bold) const { return bold ? bold_ : regular_; }
    // The same chain for text in a language ("ja", "zh-Hant", "th", ...).
    const std::vector<FontFace*>& faces(bool bold, std::string_view language) const;
    // The face that draws codepoint cp, preferring `preferred` when it has it.
    FontFace* faceFor(char32_t cp, bool bold, FontFace* preferred = nullptr) const;
    FontFace* faceFor(char32_t cp, bool bold, std::string_view language) const;

private:
    std::string name_, file_;
    std::vector<FontFace*> regular_, bold_;
    mutable std::map<std::pair<bool, int>, std::vector<FontFace*>> byLanguage_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng::ui
