// The level reward window: level-complete form (isLevelUp) after a win, in-level
// bonus form mid-level. This version takes the opening call; the window comes with
// its own issue.
#pragma once

#include "engine/scene/component.h"

class UILevelDone : public eng::Component {
public:
    bool isLevelUp = true;
    float num = 0.0f;

    std::string typeName() const override { return "UILevelDone"; }
    void Init(bool levelUp);
};
