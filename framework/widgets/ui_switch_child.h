// Shows one child, the first N children or all but the first N of a node, by
// index, switching each child by activation, its UIFrameIndex, its
// UIColorIndex or its scale.
//
//   badge->mode = UISwitchChild::MODE::DISPLAY_COUNT;
//   badge->index(3);   // children 0-2 on, the rest off
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

class UISwitchChild : public eng::Component {
public:
    enum class MODE : int { SELECT_ONE = 0, DISPLAY_COUNT = 1, HIDE_COUNT = 2 };
    enum class ACTION : int { OBJECT_ACTIVE = 0, FRAME_INDEX = 1, COLOR_INDEX = 2, SCALE_ZERO = 3 };

    std::string typeName() const override { return "UISwitchChild"; }

    eng::Ref<eng::GameObject> parent;  // whose children are switched; own object when unset
    MODE mode = MODE::SELECT_ONE;
    ACTION action = ACTION::OBJECT_ACTIVE;
    int _index = 0;
    bool isReverse = false;  // count positions from the last child

    int index() const { return _index; }
    // Clamped to 0 … children - 1 (SELECT_ONE) or 0 … children; with no
    // children nothing is switched and the index is 0.
    void index(int v);
    // The first active child of this component's own node, or none.
    eng::GameObject* GetActiveChild() const;

    void onCreate() override;

private:
    eng::Transform* Parent();
    void Switch(eng::GameObject* child, bool on);
};

}  // namespace VornUtils
