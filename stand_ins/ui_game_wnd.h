// The main game HUD. This version takes the level flow's call; the HUD comes with
// its own issue.
#pragma once

#include "engine/scene/component.h"

class UIGameWnd : public eng::Component {
public:
    std::string typeName() const override { return "UIGameWnd"; }
    // Slides the target strip when a level from 5 on begins.
    void DoTargetMoveAni();
};
