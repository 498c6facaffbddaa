/*
 * Shows a sprite frame as a textured quad whose corners and UVs are rebuilt only when needed.
 * setSprite stores a new frame and clears meshValid_; the next meshForCamera rebuilds the quad and
 * reuses it until another frame arrives. The model matrix is read on every call, so moving the
 * object costs no rebuild.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {

SpriteRenderer::SpriteRenderer() {
    setSharedMaterial(std::make_shared<Material>(ShaderKind::UnlitTransparent, "Sprite"));
    quad_.normals.assign(4, Vec3{0, 0, -1});
    quad_.uvs.assign(4, Vec2{});
    quad_.positions.assign(4, Vec3{});
    // Corners run bottom-left, bottom-right, top-right, top-left; both triangles share the 0-2
    // diagonal and wind the same way.
    quad_.setIndices({0, 3, 2, 0, 2, 1});
}

void SpriteRenderer::setSprite(SpriteFrame frame) {
    if (frame == sprite_) return;
    sprite_ = std::move(frame);
    meshValid_ = false;
    material(0)->setMainTexture(sprite_.texture);
}

Vec2 SpriteRenderer::size() const {
    if (!sprite_.texture) return {};
    const float w = sprite_.width > 0 ? sprite_.width : static_cast<float>(sprite_.texture->width());
    const float h = sprite_.height > 0 ? sprite_.height : static_cast<float>(sprite_.texture->height());
    // The floor keeps a zero or negative setting from dividing by zero or flipping the quad.
    const float ppu = std::max(1e-3f, sprite_.pixelsPerUnit);
    return {w / ppu, h / ppu};
}

const Mesh* SpriteRenderer::meshForCamera(const Camera&, Mat4& model) {
    if (!sprite_.texture) return nullptr;
    if (!meshValid_) {
        const Vec2 sz = size();
        const float tw = static_cast<float>(std::max(1, sprite_.texture->width()));
        const float th = static_cast<float>(std::max(1, sprite_.texture->height()));
        const bool whole = sprite_.width <= 0 || sprite_.height <= 0;
        const Vec2 uv0 = whole ? Vec2{0, 0} : Vec2{sprite_.x / tw, sprite_.y / th};
        // A frame 32 pixels wide at x 64 of a 256 pixel sheet spans u 0.25 to 0.375.
        const Vec2 uv1 = whole ? Vec2{1, 1} : Vec2{(sprite_.x + sprite_.width) / tw, (sprite_.y + sprite_.height) / th};
        const float x0 = -sz.x * 0.5f, y0 = -sz.y * 0.5f;
        quad_.positions = {{x0, y0, 0}, {x0 + sz.x, y0, 0}, {x0 + sz.x, y0 + sz.y, 0}, {x0, y0 + sz.y, 0}};
        quad_.uvs = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        quad_.markChanged();
        meshValid_ = true;
    }
    model = transform()->localToWorldMatrix();
    return &quad_;
}

}  // namespace eng
