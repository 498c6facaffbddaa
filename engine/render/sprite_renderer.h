// A picture in the 3D scene: a quad facing -Z showing a texture (or a pixel
// rectangle of it, for pictures packed into a sheet), pixelsPerUnit texture
// pixels to one world unit, centred on the object's origin.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

struct SpriteFrame {
    TexturePtr texture;
    // Pixel rectangle of the texture, x/y from the bottom-left; zero size: all of it.
    float x = 0, y = 0, width = 0, height = 0;
    float pixelsPerUnit = 100;
    bool operator==(const SpriteFrame&) const = default;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    std::string typeName() const override { return "SpriteRenderer"; }

    const SpriteFrame& sprite() const { return sprite_; }
    void setSprite(SpriteFrame frame);
    // World size of the quad; zero without a texture.
    Vec2 size() const;

    const Mesh* meshForCamera(const Camera& camera, Mat4& model) override;

private:
    SpriteFrame sprite_;
    Mesh quad_{"SpriteQuad"};
    bool meshValid_ = false;
};

}  // namespace eng
