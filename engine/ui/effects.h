// Geometry effects for the visual on the same object: copies of its triangles
// drawn under it, offset and recoloured (the copy keeps the original's alpha
// times the effect colour's). An outline draws four copies (the diagonals),
// a shadow one.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/visual.h"

namespace eng::ui {

class GeometryEffect : public Component, public GeometryModifier {
public:
    Color color() const { return color_; }
    void setColor(Color c);
    Vec2 distance() const { return distance_; }
    void setDistance(Vec2 d);
    void onEnable() override { touch(); }
    void onDisable() override { touch(); }

protected:
    void touch();
    void addCopy(Geometry& out, const Geometry& src, Vec2 offset) const;
    Color color_ = Color::black();
    Vec2 distance_{1, -1};
};

class LabelOutline : public GeometryEffect {
public:
    std::string typeName() const override { return "LabelOutline"; }
    void modifyGeometry(Geometry& g, const BuildContext& ctx) override;
};

class DropShadow : public GeometryEffect {
public:
    DropShadow() { color_ = {0, 0, 0, 0.5f}; }
    std::string typeName() const override { return "DropShadow"; }
    void modifyGeometry(Geometry& g, const BuildContext& ctx) override;
};

}  // namespace eng::ui
