/*
 * Turns a sprite, a plain colour or a texture into polygons inside the element's rectangle.
 * Changed settings mark the element dirty, and build() works from the stored values. It first
 * makes the whole picture as convex pieces, one quad or up to nine slices; a fill then clips
 * copies of those pieces against half-planes, so slicing and filling combine. The raw variant is a
 * single quad with a chosen UV rectangle.
 */
#include "engine/ui/picture.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/gameobject.h"

namespace eng::ui {

void Picture::setSprite(SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    markDirty();
}
void Picture::setMode(PictureMode m) {
    mode_ = m;
    markDirty();
}
void Picture::setPreserveAspect(bool on) {
    preserveAspect_ = on;
    markDirty();
}
void Picture::setFillCenter(bool on) {
    fillCenter_ = on;
    markDirty();
}
void Picture::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    markDirty();
}
void Picture::setFillOrigin(int origin) {
    fillOrigin_ = origin;
    markDirty();
}
void Picture::setFillAmount(float amount) {
    // NaN and infinity become 0; a NaN compares unequal even to itself, so the test below could
    // not catch a repeated value.
    float a = std::isfinite(amount) ? clamp01(amount) : 0.0f;
    if (a == fillAmount_) return;
    fillAmount_ = a;
    markDirty();
}
void Picture::setFillClockwise(bool on) {
    fillClockwise_ = on;
    markDirty();
}

void Picture::setNativeSize() {
    if (!sprite_) return;
    if (RectNode* n = rectNode()) n->setSize(sprite_->size());
}

namespace {

// Shrinks one side and centres the result. Square content in a 200 by 100 rectangle has want 1 and
// have 2, so the width becomes 100 and x moves right by 50.
Rect fitAspect(const Rect& r, Vec2 content) {
    if (content.x <= 0 || content.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float want = content.x / content.y, have = r.width / r.height;
    Rect out = r;
    if (have > want) {
        out.width = r.height * want;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / want;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

using Polygon = std::vector<UiVertex>;

Polygon quad(Vec2 mn, Vec2 mx, Vec2 uv0, Vec2 uv1, Color c) {
    return {{mn, uv0, c}, {{mn.x, mx.y}, {uv0.x, uv1.y}, c}, {mx, uv1, c}, {{mx.x, mn.y}, {uv1.x, uv0.y}, c}};
}

// A half-plane given in the rectangle's normalised space, moved to its local space.
void clipNormalised(Polygon& p, const Rect& r, Vec2 origin, Vec2 normal) {
    // Normalised x is (x - r.x) / width, so dividing each normal component by the matching side
    // keeps the same points on the same side of the line. Both sides must be non-zero, which
    // build() checks first.
    clipConvex(p, r.at(origin), {normal.x / r.width, normal.y / r.height});
}

// Adds the parts of the pieces inside the wedge [a0, a1] degrees around c (normalised space).
void addWedge(Geometry& g, const std::vector<Polygon>& pieces, const Rect& r, Vec2 c, float a0, float a1) {
    float r0 = a0 * kDeg2Rad, r1 = a1 * kDeg2Rad;
    // Taken by value because clipping edits the polygon, and the next wedge needs the uncut piece.
    for (Polygon p : pieces) {
        // The first cut keeps what lies counter-clockwise of a0, the second what lies clockwise of
        // a1. For 0 to 90 the normals are (0, 1) and (1, 0), leaving the upper right quadrant.
        clipNormalised(p, r, c, {-std::sin(r0), std::cos(r0)});
        clipNormalised(p, r, c, {std::sin(r1), -std::cos(r1)});
        g.addConvex(p);
    }
}

void addSector(Geometry& g, const std::vector<Polygon>& pieces, const Rect& r, Vec2 c, float from, float sweep) {
    // Wedges of at most 90 degrees are convex and cut cleanly.
    while (sweep > 1e-4f) {
        // A sweep of 200 is drawn as wedges of 90, 90 and 20.
        float step = std::min(sweep, 90.0f);
        addWedge(g, pieces, r, c, from, from + step);
        from += step;
        sweep -= step;
    }
}

}  // namespace

void Picture::build(Geometry& g, const BuildContext& ctx) {
    g.useTexture(sprite_ ? sprite_->texture : nullptr);
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (sprite_) {
        uv0 = sprite_->uvAt({0, 0});
        uv1 = sprite_->uvAt({sprite_->pixels.width, sprite_->pixels.height});
    }
    Rect r = ctx.rect;
    // Filled pictures with borders count as sliced too, and sliced pictures skip the aspect fit.
    bool sliced = sprite_ && sprite_->border.any() && mode_ != PictureMode::Simple;
    if (preserveAspect_ && sprite_ && !sliced) r = fitAspect(r, sprite_->size());
    if (r.width <= 0 || r.height <= 0) return;
    // The whole picture as convex pieces; a fill then keeps part of each.
    std::vector<Polygon> pieces;
    if (sliced) slicedPieces(pieces, r, uv0, uv1);
    else pieces.push_back(quad(r.min(), r.max(), uv0, uv1, color()));
    if (mode_ == PictureMode::Filled) {
        addFilled(g, pieces, r);
        return;
    }
    for (const Polygon& p : pieces) g.addConvex(p);
}

void Picture::slicedPieces(std::vector<std::vector<UiVertex>>& out, const Rect& r, Vec2 uv0, Vec2 uv1) const {
    const Sprite& s = *sprite_;
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    float l = s.border.left / ppu, rt = s.border.right / ppu, b = s.border.bottom / ppu, t = s.border.top / ppu;
    // Borders wider than the rectangle shrink together.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // Texture cuts use the unshrunk pixel borders, so a squeezed corner still shows its whole
    // artwork.
    float us[4] = {uv0.x, s.uvAt({s.border.left, 0}).x, s.uvAt({s.pixels.width - s.border.right, 0}).x, uv1.x};
    float vs[4] = {uv0.y, s.uvAt({0, s.border.bottom}).y, s.uvAt({0, s.pixels.height - s.border.top}).y, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out.push_back(quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color()));
        }
}

void Picture::addFilled(Geometry& g, const std::vector<std::vector<UiVertex>>& pieces, const Rect& r) const {
    float a = fillAmount_;
    if (a <= 0) return;
    // The remainder of a negative number is negative in C++; adding 4 brings it back in range, so
    // -1 becomes 3.
    int o = ((fillOrigin_ % 4) + 4) % 4;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            bool h = fillMethod_ == FillMethod::Horizontal;
            bool fromMax = fillOrigin_ == 1;
            // Keep the side of the cut line toward the origin.
            Vec2 at = h ? Vec2{fromMax ? 1 - a : a, 0} : Vec2{0, fromMax ? 1 - a : a};
            Vec2 normal = h ? Vec2{fromMax ? 1.0f : -1.0f, 0} : Vec2{0, fromMax ? 1.0f : -1.0f};
            for (Polygon p : pieces) {
                if (a < 1) clipNormalised(p, r, at, normal);
                g.addConvex(p);
            }
            return;
        }
        case FillMethod::Radial90: {
            static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float lows[4] = {0, -90, 180, 90};
            float sweep = a * 90, lo = lows[o];
            // The quadrant runs from lo to lo + 90, and a clockwise fill grows down from its upper
            // end. A quarter at origin 0 covers 67.5 to 90 clockwise, or 0 to 22.5 otherwise.
            addSector(g, pieces, r, corners[o], fillClockwise_ ? lo + 90 - sweep : lo, sweep);
            return;
        }
        case FillMethod::Radial180: {
            static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lows[4] = {0, -90, 180, 90};
            float sweep = a * 180, lo = lows[o];
            addSector(g, pieces, r, centres[o], fillClockwise_ ? lo + 180 - sweep : lo, sweep);
            return;
        }
        case FillMethod::Radial360: {
            static const float starts[4] = {-90, 0, 90, 180};
            float sweep = a * 360, s = starts[o];
            // The angle may run below -180, which is harmless to sine and cosine: a clockwise half
            // from the bottom covers -270 to -90, the left half.
            addSector(g, pieces, r, {0.5f, 0.5f}, fillClockwise_ ? s - sweep : s, sweep);
            return;
        }
    }
}

void RawPicture::setTexture(TexturePtr t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    markDirty();
}

void RawPicture::setUvRect(Rect r) {
    uvRect_ = r;
    markDirty();
}

void RawPicture::setNativeSize() {
    if (!texture_) return;
    // Only the part of the texture shown counts: 256 pixels with a UV width of 0.5 give 128.
    if (RectNode* n = rectNode())
        n->setSize({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

void RawPicture::build(Geometry& g, const BuildContext& ctx) {
    const Rect& r = ctx.rect;
    if (r.width <= 0 || r.height <= 0) return;
    g.useTexture(texture_);
    g.addQuad(r.min(), r.max(), uvRect_.min(), uvRect_.max(), color());
}

}  // namespace eng::ui
