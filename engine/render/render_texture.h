// A texture the GPU draws into: a camera with it as target renders there, and
// a material can show it. readPixels() (render.h) copies it back to memory.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace eng {

class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
    int depthBits() const { return depthBits_; }

private:
    int depthBits_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
