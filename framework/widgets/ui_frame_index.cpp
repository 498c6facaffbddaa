/*
 * Puts the sprite picked by a clamped index on a Picture that is found on first need; replacing
 * the list goes through the same index call.
 */
#include "framework/widgets/ui_frame_index.h"

#include <algorithm>

#include "engine/scene/gameobject.h"

namespace VornUtils {

void UIFrameIndex::onCreate() { Image(); }

eng::ui::Picture* UIFrameIndex::Image() {
    if (!targetImage && gameObject())
        targetImage = eng::Ref<eng::ui::Picture>(gameObject()->getComponent<eng::ui::Picture>());
    return targetImage.get();
}

void UIFrameIndex::index(int v) {
    if (sprites.empty()) {
        _index = std::max(0, v);
        return;
    }
    _index = std::clamp(v, 0, static_cast<int>(sprites.size()) - 1);
    const eng::ui::SpritePtr& picture = sprites[static_cast<size_t>(_index)];
    eng::ui::Picture* image = Image();
    // _index has already moved, so an empty entry keeps the old picture under the new index.
    if (!picture || !image) return;
    image->setSprite(picture);
    if (!lockedSize) image->setNativeSize();
}

void UIFrameIndex::SetSprites(std::vector<eng::ui::SpritePtr> list) {
    sprites = std::move(list);
    // Clamps the kept index to the new list: 4 becomes 2 with three sprites.
    index(_index);
}

}  // namespace VornUtils
