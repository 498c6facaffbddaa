// Geometry effects for the visual on the same object: copies of its triangles
// drawn under it, offset and recoloured (the copy keeps the original's alpha
// times the effect colour's). An outline draws four copies (the diagonals),
// a shadow one. GreyOut fades the visual toward grey.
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

// Greys the visual on its object by a factor: 0 its own colours, 1 wholly
// grey (luminance kept, alpha kept), between a blend. Vertex colours are
// blended toward their luminance; a picture's sprite is drawn from its grey
// copy (greyscaleSprite): at 1 in place of the sprite, between 0 and 1 as a
// second copy over it at the factor's opacity, so the cost is one extra quad
// (nine when sliced) from the same atlas pages, and no program or material of
// its own that would break the batch. Text and plain colour need no copy;
// a RawPicture's texture has no grey copy, so only its colour greys.
class GreyOut : public Component, public GeometryModifier {
public:
    std::string typeName() const override { return "GreyOut"; }
    float factor() const { return factor_; }
    // Clamped to 0 ... 1; a value that is not a number counts as 0.
    void setFactor(float f);
    void onEnable() override { touch(); }
    void onDisable() override { touch(); }
    void modifyGeometry(Geometry& g, const BuildContext& ctx) override;

private:
    void touch();
    float factor_ = 1;
};

// The same factor for every visual in root's subtree, inactive ones included
// (a button with its icon and caption): a GreyOut is added where missing.
void setGreyOut(GameObject* root, float factor);

}  // namespace eng::ui
