// Shows one frame of a sprite atlas on its node's sprite renderer, chosen by
// name or by an index written into a name template ("coin_*" and 3 give
// "coin_3").
//
// A name the atlas lacks shows defaultSprite when one is set, and nothing
// without it (the stale frame is never left on screen); each missing name is
// logged once. frameName keeps the name that was asked for.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/render/sprite_atlas.h"
#include "engine/scene/component.h"
#include "framework/behaviours/log_once.h"

namespace VornUtils {

class BhvAtlasFrame : public eng::Component {
public:
    std::shared_ptr<const eng::SpriteAtlas> atlas;
    std::optional<eng::SpriteFrame> defaultSprite;
    std::string atlasNameTemplate = "*";
    int indexMode = 0;  // kept for scene data, not used
    int _index = 0;
    int indexMax = 99999;
    std::string _frameName;

    int index() const { return _index; }
    // Held to 0 ... indexMax; shows the frame the template names for it.
    void setIndex(int i);
    const std::string& frameName() const { return _frameName; }
    void setFrameName(const std::string& name);

    // index = a uniform integer in [min, max).
    void SetRandomIndex(int min, int max);
    // Shows a uniformly chosen frame of the atlas.
    void SetRandomFrameName();

    std::string typeName() const override { return "BhvAtlasFrame"; }

private:
    void show(const std::string& name);
    std::set<std::string> missingLogged_;
    LogOnce noRenderer_, noFrames_;
};

}  // namespace VornUtils
