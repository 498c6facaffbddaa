// Shows one sprite of a list on its node's sprite renderer, by index (held to
// the list). Before the component is created, and for an empty entry, the
// renderer shows nothing; at creation the current index is shown. An empty
// list has no index to show: the index stays 0, the renderer is left as it
// is, and that is logged once.
#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvSpriteIndex : public eng::Component {
public:
    std::vector<eng::SpriteFrame> sprites;  // an entry without a texture is empty
    bool afterAwake = false;
    int _index = 0;

    int index() const { return _index; }
    void setIndex(int i);

    void onCreate() override;
    std::string typeName() const override { return "BhvSpriteIndex"; }

private:
    LogOnce empty_, noRenderer_;
};

}  // namespace VornUtils
