// Shows exactly the children of its node that a list names or numbers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

namespace VornUtils {

class UIDisplayList : public eng::Component {
public:
    std::string typeName() const override { return "UIDisplayList"; }

    // Each child is active exactly when its name is in the list.
    void SetDisplay(const std::vector<std::string>& names);
    // Each child is active exactly when its sibling index is in the list.
    void SetDisplay(const std::vector<int>& indexes);
    // The first active child, or none.
    eng::GameObject* GetDisplayFirst() const;
    // Runs action on every active child, in order.
    void UpdateDisplayChild(const std::function<void(eng::GameObject*)>& action);
};

}  // namespace VornUtils
