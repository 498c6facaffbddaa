/*
 * Rewrites a visual's triangles: recoloured copies laid underneath, or a fade toward grey. The
 * setters store a value and mark the Visual on the same object dirty; modifyGeometry reads the
 * stored values and changes the geometry it is handed. What is appended later lies on top, so the
 * order of the append calls matters.
 */
#include "engine/ui/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/gameobject.h"
#include "engine/ui/picture.h"

namespace eng::ui {

void GeometryEffect::touch() {
    if (!gameObject()) return;
    if (auto* v = gameObject()->getComponent<Visual>()) v->markDirty();
}

void GeometryEffect::setColor(Color c) {
    color_ = c;
    touch();
}

void GeometryEffect::setDistance(Vec2 d) {
    distance_ = d;
    touch();
}

// Only vertices from first on are changed, so copies already in out keep their place. An effect
// alpha of 0.5 over a vertex alpha of 0.8 gives 0.4.
void GeometryEffect::addCopy(Geometry& out, const Geometry& src, Vec2 offset) const {
    size_t first = out.vertices.size();
    out.append(src);
    for (size_t i = first; i < out.vertices.size(); ++i) {
        UiVertex& v = out.vertices[i];
        v.position += offset;
        v.color = {color_.r, color_.g, color_.b, color_.a * v.color.a};
    }
}

void LabelOutline::modifyGeometry(Geometry& g, const BuildContext&) {
    if (g.empty()) return;
    Geometry out;
    Vec2 d = distance_;
    // A distance of (1, -1) puts copies at (1, -1), (1, 1), (-1, -1) and (-1, 1).
    for (Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) addCopy(out, g, o);
    out.append(g);
    g = std::move(out);
}

void DropShadow::modifyGeometry(Geometry& g, const BuildContext&) {
    if (g.empty()) return;
    Geometry out;
    addCopy(out, g, distance_);
    out.append(g);
    g = std::move(out);
}

namespace {

// The weights of the grey sprite copies, so text, tints and pictures agree.
float luminance(Color c) { return (c.r * 54 + c.g * 183 + c.b * 19) / 256.0f; }

Color greyed(Color c, float f) {
    const float l = luminance(c);
    return {lerpUnclamped(c.r, l, f), lerpUnclamped(c.g, l, f), lerpUnclamped(c.b, l, f), c.a};
}

// Moves the texture coordinates of every segment drawn with `from`'s texture
// into `to`'s room; those segments then draw with `to`'s texture.
void remapSprite(Geometry& g, const Sprite& from, const Sprite& to) {
    if (!from.texture || !to.texture) return;
    const Vec2 fromSize{static_cast<float>(from.texture->width()), static_cast<float>(from.texture->height())};
    const Vec2 toSize{static_cast<float>(to.texture->width()), static_cast<float>(to.texture->height())};
    // A quad's six indices share four vertices; the mark keeps a shared vertex from being shifted
    // twice.
    std::vector<bool> moved(g.vertices.size(), false);
    for (GeometrySegment& seg : g.segments) {
        if (seg.texture != from.texture) continue;
        for (uint32_t k = seg.firstIndex; k < seg.firstIndex + seg.indexCount; ++k) {
            const uint32_t v = g.indices[k];
            if (moved[v]) continue;
            moved[v] = true;
            Vec2& uv = g.vertices[v].uv;
            // From the old texture's pixels to the new one's: u 0.3125 of a 256 wide texture is
            // pixel 80; with the sprite at 64 and its copy at 128 it becomes 144, or 0.28125 of a
            // 512 wide texture.
            const Vec2 px{uv.x * fromSize.x - from.pixels.x + to.pixels.x, uv.y * fromSize.y - from.pixels.y + to.pixels.y};
            uv = {px.x / toSize.x, px.y / toSize.y};
        }
        seg.texture = to.texture;
    }
}

}  // namespace

void GreyOut::touch() {
    if (!gameObject()) return;
    if (auto* v = gameObject()->getComponent<Visual>()) v->markDirty();
}

void GreyOut::setFactor(float f) {
    // std::clamp lets a NaN through, and a NaN would differ from factor_ on every call.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    if (f == factor_) return;
    factor_ = f;
    touch();
}

void setGreyOut(GameObject* root, float factor) {
    if (!root) return;
    for (Visual* v : root->getComponentsInChildren<Visual>(true)) {
        GreyOut* grey = v->gameObject()->getComponent<GreyOut>();
        if (!grey) grey = v->gameObject()->addComponent<GreyOut>();
        grey->setFactor(factor);
    }
}

void GreyOut::modifyGeometry(Geometry& g, const BuildContext&) {
    if (g.empty() || factor_ <= 0) return;
    auto* picture = dynamic_cast<Picture*>(gameObject()->getComponent<Visual>());
    const SpritePtr sprite = picture ? picture->sprite() : nullptr;
    const SpritePtr grey = sprite && sprite->texture ? greyscaleSprite(sprite) : nullptr;
    const bool textured = grey && std::any_of(g.segments.begin(), g.segments.end(),
                                              [&](const GeometrySegment& s) { return s.texture == sprite->texture; });
    // Without the sprite's texture, vertex colours alone carry the blend; at 1 the grey sprite
    // replaces the coloured one.
    if (!textured || factor_ >= 1) {
        for (UiVertex& v : g.vertices) v.color = greyed(v.color, factor_);
        if (textured) remapSprite(g, *sprite, *grey);
        return;
    }
    // Over the picture in its own colours, its grey copy at the factor's opacity.
    Geometry copy = g;
    // For an opaque picture, factor 0.25 leaves 0.75 of its colour under 0.25 of grey, the same
    // blend that greyed makes.
    for (UiVertex& v : copy.vertices) {
        v.color = greyed(v.color, 1);
        v.color.a *= factor_;
    }
    remapSprite(copy, *sprite, *grey);
    g.append(copy);
}

}  // namespace eng::ui
