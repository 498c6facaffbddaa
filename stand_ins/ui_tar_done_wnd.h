// The target-reached window between a win and its reward. This version takes the
// win's call; the window (arena reset, 1.5 s hand-over to the reward window) comes
// with its own issue. Its hand-over must clear GameManager::isInWining: the level
// flow ignores merges until then.
#pragma once

#include "engine/scene/component.h"

class UITarDoneWnd : public eng::Component {
public:
    std::string typeName() const override { return "UITarDoneWnd"; }
    void Init();
};
