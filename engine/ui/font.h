// Typefaces for labels: a primary font file followed by the system's fallback
// chain (DejaVu, Noto, Noto CJK, Noto Thai, symbols), so any text finds its
// glyphs. A character no listed face has is looked for once among every font
// installed under /usr/share/fonts; if none has it, the primary face's
// "missing" box is drawn and a warning logged once per character.
#pragma once

#include <memory>
#include <string>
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
    // Faces in fallback order for regular or bold text.
    const std::vector<FontFace*>& faces(bool bold) const { return bold ? bold_ : regular_; }
    // The face that draws codepoint cp, preferring `preferred` when it has it.
    FontFace* faceFor(char32_t cp, bool bold, FontFace* preferred = nullptr) const;

private:
    std::string name_;
    std::vector<FontFace*> regular_, bold_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng::ui
