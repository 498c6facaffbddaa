// The launch-gesture hint shown once per run when the first level begins. This
// version takes the level flow's call; the overlay comes with its own issue.
#pragma once

#include "engine/scene/component.h"

class UIControlTips : public eng::Component {
public:
    // Set once the hint was shown in this run.
    static bool HasTips;

    std::string typeName() const override { return "UIControlTips"; }
    void Init();
};
