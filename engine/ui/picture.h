// A picture element: a sprite (or plain colour) drawn whole, nine-sliced by
// the sprite's borders, or partly filled. Fill methods and their origins:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial90    around a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   Radial180   around an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   around the centre, starting 0 bottom, 1 right, 2 top, 3 left
// Radial angles are measured in the rectangle's normalised space, so a
// quarter of Radial360 is exactly one quadrant whatever the proportions.
// A Filled picture whose sprite has borders is nine-sliced first, then cut by
// the fill (a progress bar keeps its rounded end).
#pragma once

#include "engine/ui/sprite.h"
#include "engine/ui/visual.h"

namespace eng::ui {

enum class PictureMode { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Picture : public Visual {
public:
    std::string typeName() const override { return "Picture"; }

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    PictureMode mode() const { return mode_; }
    void setMode(PictureMode m);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on);
    // Sliced: whether the middle part is drawn.
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on);

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0 … 1
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on);

    // Resizes the rectangle to the sprite's own size.
    void setNativeSize();

protected:
    void build(Geometry& g, const BuildContext& ctx) override;

private:
    void slicedPieces(std::vector<std::vector<UiVertex>>& out, const Rect& r, Vec2 uv0, Vec2 uv1) const;
    void addFilled(Geometry& g, const std::vector<std::vector<UiVertex>>& pieces, const Rect& r) const;
    SpritePtr sprite_;
    PictureMode mode_ = PictureMode::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

// A texture (a render target, a camera's picture) drawn through a UV rectangle.
class RawPicture : public Visual {
public:
    std::string typeName() const override { return "RawPicture"; }
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);
    void setNativeSize();

protected:
    void build(Geometry& g, const BuildContext& ctx) override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng::ui
