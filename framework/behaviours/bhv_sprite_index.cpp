/*
 * Clamps a requested index to the sprite list and passes that entry to the sprite renderer, once
 * creation has raised afterAwake.
 */
#include "framework/behaviours/bhv_sprite_index.h"

#include <algorithm>

#include "engine/scene/gameobject.h"

namespace VornUtils {

void BhvSpriteIndex::onCreate() {
    // Raised before setIndex, which hands over a blank frame while this is false.
    afterAwake = true;
    if (!sprites.empty()) setIndex(_index);
}

void BhvSpriteIndex::setIndex(int i) {
    if (sprites.empty()) {
        _index = 0;
        empty_.warn(*this, "no sprites to choose from; index left at 0");
        return;
    }
    // With 3 sprites, 7 becomes 2 and -1 becomes 0; the index is kept even without a renderer.
    _index = std::clamp(i, 0, static_cast<int>(sprites.size()) - 1);
    auto* renderer = gameObject() ? gameObject()->getComponent<eng::SpriteRenderer>() : nullptr;
    if (!renderer) {
        noRenderer_.warn(*this, "no sprite renderer to show a sprite on");
        return;
    }
    const eng::SpriteFrame& entry = sprites[static_cast<size_t>(_index)];
    renderer->setSprite(afterAwake && entry.texture ? entry : eng::SpriteFrame{});
}

}  // namespace VornUtils
