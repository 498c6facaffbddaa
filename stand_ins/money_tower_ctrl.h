// The decorative money tower beside the arena. The level flow asks it to build the
// target stack at every level begin and drops it in from above; the stack builder
// and its layouts come with the tower itself.
#pragma once

#include "engine/scene/component.h"

class MoneyTowerCtrl : public eng::Component {
public:
    std::string typeName() const override { return "MoneyTowerCtrl"; }
    // Called at every level begin with `Level`; the tower keeps the stacks the scene placed.
    void InitCreateTargetBlock(int index);
};
