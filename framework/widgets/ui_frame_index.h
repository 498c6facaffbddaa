// Shows one picture of a list on an image widget, by index. The list can be
// swapped (per language, say) and the current index is shown again from it.
//
// Wiring: a Picture on the same object unless targetImage is set.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/picture.h"

namespace VornUtils {

class UIFrameIndex : public eng::Component {
public:
    std::string typeName() const override { return "UIFrameIndex"; }

    std::vector<eng::ui::SpritePtr> sprites;  // an entry may be empty
    bool lockedSize = false;                  // keep the rectangle's size
    eng::Ref<eng::ui::Picture> targetImage;   // found on the same object when unset
    int _index = 0;

    int index() const { return _index; }
    // Clamped to the list; an empty entry leaves the image as it is. With no
    // pictures at all nothing is shown and the index waits (not below 0) for a list.
    void index(int v);
    // Replaces the list and shows the current index from it.
    void SetSprites(std::vector<eng::ui::SpritePtr> list);

    void onCreate() override;

private:
    eng::ui::Picture* Image();
};

}  // namespace VornUtils
