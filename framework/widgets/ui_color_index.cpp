/*
 * Tints a Visual with the colour picked by a clamped index, looking the Visual up on first need
 * and keeping it.
 */
#include "framework/widgets/ui_color_index.h"

#include <algorithm>

#include "engine/scene/gameobject.h"

namespace VornUtils {

void UIColorIndex::onCreate() { Graphic(); }

eng::ui::Visual* UIColorIndex::Graphic() {
    if (!targetGraphic && gameObject())
        targetGraphic = eng::Ref<eng::ui::Visual>(gameObject()->getComponent<eng::ui::Visual>());
    return targetGraphic.get();
}

void UIColorIndex::index(int v) {
    // Without colours only the lower bound holds, so 5 stays 5 and -1 becomes 0.
    if (colors.empty()) {
        _index = std::max(0, v);
        return;
    }
    _index = std::clamp(v, 0, static_cast<int>(colors.size()) - 1);
    if (eng::ui::Visual* g = Graphic()) g->setColor(colors[static_cast<size_t>(_index)]);
}

}  // namespace VornUtils
