/*
 * Clamps a requested index to the texture list and writes that entry into the first shared
 * material of the node's renderer.
 */
#include "framework/behaviours/bhv_texture_index.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

void BhvTextureIndex::setIndex(int i) {
    if (textures.empty()) {
        _index = 0;
        empty_.warn(*this, "no textures to choose from; index left at 0");
        return;
    }
    // Stored before the checks below, so index() reports the new choice even when no material
    // could be changed.
    _index = std::clamp(i, 0, static_cast<int>(textures.size()) - 1);
    auto* renderer = gameObject() ? gameObject()->getComponent<eng::Renderer>() : nullptr;
    const eng::TexturePtr& entry = textures[static_cast<size_t>(_index)];
    if (!renderer || !entry || !renderer->sharedMaterial(0)) return;
    renderer->sharedMaterial(0)->setMainTexture(entry);
}

}  // namespace VornUtils
