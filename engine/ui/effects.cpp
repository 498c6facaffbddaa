/*
 * Both modifiers fill a fresh Geometry with their recoloured copies first and the original last,
 * then move it back over g, so the original is drawn on top. Setters and enabling or disabling go
 * through touch(), which marks the Visual on the same object dirty.
 */
#include "engine/ui/effects.h"

#include "engine/scene/gameobject.h"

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

void GeometryEffect::addCopy(Geometry& out, const Geometry& src, Vec2 offset) const {
    // Vertices before this index belong to earlier copies and must keep their own offset and
    // colour.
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

}  // namespace eng::ui
