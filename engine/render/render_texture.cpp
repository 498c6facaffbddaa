/*
 * Makes a texture and flags it as a render target after the base constructor.
 */
#include "engine/render/render_texture.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture2D(width, height, std::move(name)), depthBits_(depthBits) {
    renderTarget_ = true;
}

}  // namespace eng
