/*
 * Lays out a label's text in screen pixels, caches the result and turns it into textured glyph
 * quads or caret and selection geometry. Setters mark the cache stale through changed(), and
 * layout() redoes the work when it is stale or the box or scale differs. currentLayout() and
 * build() both record the rectangle and scale they used, which the pixel-to-local conversions rely
 * on. Those queries must therefore fetch the layout before reading lastRect_ or lastScale_.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_picture.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/surface.h"

namespace eng::ui {

namespace {
// Never destroyed: labels may outlive static destruction order.
std::vector<Label*>& liveLabels() {
    static auto* labels = new std::vector<Label*>();
    return *labels;
}
}  // namespace

namespace detail {
void relayoutAllLabels() {
    for (Label* l : liveLabels()) l->relayout();
}
}  // namespace detail

Label::Label() {
    setColor(Color::black());
    liveLabels().push_back(this);
}

Label::~Label() { std::erase(liveLabels(), this); }

void Label::changed() {
    layoutValid_ = false;
    markDirty();
}

void Label::setText(std::string utf8) {
    // Setting the same text again costs nothing: the layout stays valid and the label is not
    // marked dirty.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    changed();
}
void Label::setFont(FontPtr f) {
    font_ = std::move(f);
    changed();
}
void Label::setFontSize(int size) {
    fontSize_ = std::max(1, size);
    changed();
}
void Label::setFontStyle(FontStyle s) {
    style_ = s;
    changed();
}
void Label::setAlignment(TextAnchor a) {
    alignment_ = a;
    changed();
}
void Label::setLineSpacing(float s) {
    lineSpacing_ = s;
    changed();
}
void Label::setWrap(bool on) {
    wrap_ = on;
    changed();
}
void Label::setTruncate(bool on) {
    truncate_ = on;
    changed();
}
void Label::setBestFit(bool on) {
    bestFit_ = on;
    changed();
}
void Label::setBestFitRange(int mn, int mx) {
    minSize_ = std::max(1, mn);
    // Keeps 1 <= minSize_ <= maxSize_, which the best-fit search relies on: a range of (20, 5)
    // becomes (20, 20).
    maxSize_ = std::max(minSize_, mx);
    changed();
}

const TextLayout& Label::layout(const Rect& rect, float scale) {
    // Layout happens in screen pixels, so a 100-unit width at scale 1.5 wraps at 150.
    Vec2 box = rect.size() * scale;
    if (layoutValid_ && box == layoutBox_ && scale == layoutScale_) return layout_;
    TextLayoutSettings s;
    s.font = font_ ? font_ : Font::system();
    s.style = style_;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = wrap_;
    s.truncate = truncate_;
    s.box = box;
    auto at = [&](int size) {
        // Size 32 at scale 1.5 is shaped at 48 px; the result is held between 1 and 512.
        s.pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
        return layoutText(text_, s);
    };
    if (bestFit_) {
        // The largest size that fits; the smallest when none does.
        int lo = minSize_, hi = maxSize_, best = minSize_;
        TextLayout bestLayout = at(lo);
        if (bestLayout.fits) {
            while (lo < hi) {
                // Rounds up so the range always shrinks: with lo 10 and hi 11, rounding down would
                // try 10 again and never end. From 10 to 40 the first try is 25. The search
                // assumes that if a size fits, smaller ones do too.
                int mid = (lo + hi + 1) / 2;
                TextLayout l = at(mid);
                if (l.fits) {
                    lo = mid;
                    best = mid;
                    bestLayout = std::move(l);
                } else {
                    hi = mid - 1;
                }
            }
        }
        shownSize_ = best;
        layout_ = std::move(bestLayout);
    } else {
        shownSize_ = fontSize_;
        s.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize_ * scale)), 1, 512);
        const LayoutInputs inputs{s.font.get(), s.pixelSize, style_, alignment_, lineSpacing_,
                                  wrap_,        truncate_,   textLanguageGeneration()};
        // True when the text is the sole difference from the stored layout. The language
        // generation is among the inputs, so a language change forces a full layout.
        const bool textOnly = hasLayout_ && inputs == layoutInputs_ && box == layoutBox_ && scale == layoutScale_;
        // relayoutText compares against the text layout_ was made from, so layoutText_ may only be
        // updated after this call.
        layout_ = textOnly ? relayoutText(layout_, layoutText_, text_, s) : layoutText(text_, s);
        layoutInputs_ = inputs;
        layoutText_ = text_;
        hasLayout_ = true;
    }
    // A best-fit layout is not described by layoutInputs_, so it must not serve as the base for a
    // text-only update once best fit is turned off.
    if (bestFit_) hasLayout_ = false;
    layoutBox_ = box;
    layoutScale_ = scale;
    layoutValid_ = true;
    return layout_;
}

const TextLayout& Label::currentLayout() {
    RectNode* n = rectNode();
    Rect r = n ? n->rect() : Rect{};
    Surface* sf = surface();
    // The scale comes from the root surface. Without a surface it is 1, and without a rectangle
    // node the box is empty.
    float scale = sf ? sf->rootSurface()->scaleFactor() : 1.0f;
    lastRect_ = r;
    lastScale_ = scale;
    return layout(r, scale);
}

int Label::shownSize() {
    currentLayout();
    return shownSize_;
}

float Label::preferredWidth() {
    TextLayoutSettings s;
    s.font = font_ ? font_ : Font::system();
    s.style = style_;
    s.lineSpacing = lineSpacing_;
    s.wrap = false;
    s.pixelSize = std::max(1, fontSize_);
    // A practically unlimited box, measured at scale 1 so the result is already in surface units.
    // The cached layout is untouched, and the size is fontSize_ even with best fit on.
    s.box = {1e6f, 1e6f};
    return layoutText(text_, s).extent.x;
}

float Label::preferredHeight() {
    // Depends on the current rectangle's width when wrapping, so the width has to be settled
    // before asking for the height.
    const TextLayout& l = currentLayout();
    return l.extent.y / (lastScale_ > 0 ? lastScale_ : 1);
}

Rect Label::textRect() {
    const TextLayout& l = currentLayout();
    if (l.lines.empty() || text_.empty()) return {};
    const float inv = 1.0f / (lastScale_ > 0 ? lastScale_ : 1);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const TextLine& ln : l.lines) {
        // Lines without width, such as blank ones, do not stretch the box; if all are blank, the
        // bounds stay inverted and the result is empty.
        if (ln.width <= 0) continue;
        x0 = std::min(x0, ln.left);
        x1 = std::max(x1, ln.left + ln.width);
        y0 = std::min(y0, ln.baseline + ln.descender);
        y1 = std::max(y1, ln.baseline + ln.ascender);
    }
    if (x1 < x0) return {};
    const Vec2 origin = lastRect_.min();
    return Rect::fromMinMax(origin + Vec2{x0, y0} * inv, origin + Vec2{x1, y1} * inv);
}

int Label::missingGlyphs() {
    int n = 0;
    // Glyph index 0 is the font's missing-glyph entry.
    for (const LaidGlyph& g : currentLayout().glyphs) n += g.glyph == 0 ? 1 : 0;
    return n;
}

void Label::build(Geometry& g, const BuildContext& ctx) {
    if (text_.empty()) return;
    const TextLayout& l = layout(ctx.rect, ctx.pixelScale);
    lastRect_ = ctx.rect;
    lastScale_ = ctx.pixelScale;
    float inv = 1.0f / ctx.pixelScale;
    Vec2 origin = ctx.rect.min();
    Color c = color();
    for (const LaidGlyph& lg : l.glyphs) {
        if (lg.glyph == 0) countMissingGlyph();
        // Uses the layout's own pixel size, so the picture matches the advances the text was
        // shaped with.
        const GlyphImage& img = glyphImage(lg.face, lg.glyph, l.pixelSize, lg.embolden, lg.slant);
        if (!img.page) continue;
        // Whole pixels keep glyphs crisp at 1:1.
        float px = std::round(lg.pen.x) + static_cast<float>(img.left);
        // The pen is rounded before the whole-pixel bitmap offset is added: a pen at 10.4 with
        // left 1 gives 11 px, or 5.5 local units at scale 2. The top offset gives the upper edge,
        // and the height is subtracted to reach the lower one.
        float py = std::round(lg.pen.y) + static_cast<float>(img.top);
        Vec2 mn = origin + Vec2{px, py - static_cast<float>(img.height)} * inv;
        Vec2 mx = origin + Vec2{px + static_cast<float>(img.width), py} * inv;
        g.useTexture(img.page);
        g.addQuad(mn, mx, img.uvMin, img.uvMax, c);
    }
}

Label::Caret Label::caretAt(uint32_t byte) {
    const TextLayout& l = currentLayout();
    float inv = 1.0f / (lastScale_ > 0 ? lastScale_ : 1);
    Vec2 origin = lastRect_.min();
    Caret c;
    const CaretStop* stop = nullptr;
    for (const CaretStop& s : l.carets) {
        // Keeps the last stop at or before the byte: with stops at 0, 1 and 3, byte 2 yields the
        // stop at 1. Stopping at the first match means that when a line end and the next line
        // start share a byte, the earlier stop wins.
        if (s.byte <= byte) stop = &s;
        if (s.byte >= byte) break;
    }
    if (!stop && !l.carets.empty()) stop = &l.carets.front();
    // With no stops or lines the caret sits at the rectangle's min corner, with bottom and top
    // left at zero.
    if (!stop || l.lines.empty()) {
        c.position = origin;
        return c;
    }
    const TextLine& line = l.lines[static_cast<size_t>(stop->line)];
    c.position = origin + Vec2{stop->x, line.baseline} * inv;
    c.bottom = origin.y + (line.baseline + line.descender) * inv;
    c.top = origin.y + (line.baseline + line.ascender) * inv;
    return c;
}

uint32_t Label::byteAt(Vec2 local) {
    const TextLayout& l = currentLayout();
    float scale = lastScale_ > 0 ? lastScale_ : 1;
    Vec2 p = (local - lastRect_.min()) * scale;
    if (l.carets.empty() || l.lines.empty()) return 0;
    // The line under the point, then the nearest stop on it.
    int bestLine = 0;
    float bestDy = 1e30f;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& ln = l.lines[i];
        float mid = ln.baseline + (ln.ascender + ln.descender) * 0.5f;
        // Distance to the line's vertical middle, so a point above or below all the text still
        // picks the closest line.
        float dy = std::abs(p.y - mid);
        if (dy < bestDy) {
            bestDy = dy;
            bestLine = static_cast<int>(i);
        }
    }
    uint32_t best = 0;
    float bestDx = 1e30f;
    for (const CaretStop& s : l.carets) {
        // Stops on other lines are ignored, however near they are horizontally.
        if (s.line != bestLine) continue;
        float dx = std::abs(p.x - s.x);
        if (dx < bestDx) {
            bestDx = dx;
            best = s.byte;
        }
    }
    return best;
}

std::vector<Rect> Label::selectionRects(uint32_t from, uint32_t to) {
    if (from > to) std::swap(from, to);
    std::vector<Rect> out;
    if (from == to) return out;
    const TextLayout& l = currentLayout();
    float inv = 1.0f / (lastScale_ > 0 ? lastScale_ : 1);
    Vec2 origin = lastRect_.min();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& ln = l.lines[i];
        // Line and selection ranges are half-open: a selection ending at byte 5 does not touch a
        // line that starts at 5.
        if (ln.endByte <= from || ln.firstByte >= to) continue;
        float x0 = 1e30f, x1 = -1e30f;
        for (const CaretStop& s : l.carets) {
            if (s.line != static_cast<int>(i)) continue;
            if (s.byte >= from && s.byte <= to) {
                x0 = std::min(x0, s.x);
                x1 = std::max(x1, s.x);
            }
        }
        // No rectangle for a line where the selection has no width, for example when just one stop
        // matched.
        if (x1 <= x0) continue;
        float y0 = ln.baseline + ln.descender, y1 = ln.baseline + ln.ascender;
        out.push_back(Rect::fromMinMax(origin + Vec2{x0, y0} * inv, origin + Vec2{x1, y1} * inv));
    }
    return out;
}

}  // namespace eng::ui
