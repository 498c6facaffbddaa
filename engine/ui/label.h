// A text element: UTF-8 text shaped and rasterised with FreeType and
// HarfBuzz at the screen's pixel size (so it stays sharp whatever the surface
// scale), aligned nine ways in its rectangle, wrapped or not, and with best
// fit: the largest size from minSize to maxSize at which the text fits.
// Sizes are in surface units (reference pixels).
#pragma once

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/visual.h"

namespace eng::ui {

class Label : public Visual {
public:
    Label();
    ~Label() override;
    std::string typeName() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string utf8);
    const FontPtr& font() const { return font_; }
    void setFont(FontPtr f);  // null: the system font
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    // Horizontal: wrap at the rectangle's width, or run past it.
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    // Vertical: drop lines that do not fit, or run past the rectangle.
    bool truncate() const { return truncate_; }
    void setTruncate(bool on);
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on);
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    void setBestFitRange(int minSize, int maxSize);

    // Marks the layout stale (the text language changed).
    void relayout() { changed(); }

    // The size drawn at (fontSize, or the best fit's choice).
    int shownSize();
    // Size the text takes unwrapped (width) and wrapped at the current width (height).
    float preferredWidth();
    float preferredHeight();
    // The laid lines' box (each line's drawn width by its ascender and
    // descender), in local units; empty for empty text.
    Rect textRect();
    // Glyphs of the current layout that no face had: each draws as the
    // primary face's missing box.
    int missingGlyphs();

    // Caret geometry for text fields, in local units: where the caret sits
    // before the character starting at byte, and the line's bottom and top.
    struct Caret {
        Vec2 position;
        float bottom = 0, top = 0;
    };
    Caret caretAt(uint32_t byte);
    // The byte offset of the caret stop nearest to a local point.
    uint32_t byteAt(Vec2 local);
    // Rectangles covering the text between two byte offsets, local units.
    std::vector<Rect> selectionRects(uint32_t fromByte, uint32_t toByte);

protected:
    void build(Geometry& g, const BuildContext& ctx) override;

private:
    const TextLayout& layout(const Rect& rect, float pixelScale);
    const TextLayout& currentLayout();
    void changed();

    std::string text_;
    FontPtr font_;
    int fontSize_ = 32;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool wrap_ = true, truncate_ = false, bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;

    // What layout_ was made from, so a change of text alone keeps its unchanged lines.
    struct LayoutInputs {
        const Font* font = nullptr;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        bool wrap = true, truncate = false;
        uint64_t languageGeneration = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs layoutInputs_;
    std::string layoutText_;
    bool hasLayout_ = false;

    TextLayout layout_;
    bool layoutValid_ = false;
    Vec2 layoutBox_;
    float layoutScale_ = 0;
    int shownSize_ = 0;
    Rect lastRect_;
    float lastScale_ = 1;
};

}  // namespace eng::ui
