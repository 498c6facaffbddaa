// Puts one texture of a list on its node's renderer, by index (held to the
// list): it becomes the main texture of the renderer's shared material, so
// every object sharing that material changes with it. An empty entry, a node
// without a renderer or material change nothing. An empty list has no index:
// it stays 0 and that is logged once.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvTextureIndex : public eng::Component {
public:
    std::vector<eng::TexturePtr> textures;
    int _index = 0;

    int index() const { return _index; }
    void setIndex(int i);

    std::string typeName() const override { return "BhvTextureIndex"; }

private:
    LogOnce empty_;
};

}  // namespace VornUtils
