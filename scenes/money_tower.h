// The money tower's stand and its two stacks of money models, read from the
// "money_tower" section of the main scene's layout: how many models, where the
// two stacks stand, and their layout (shape, bottom layer, layer step, radii).
#pragma once

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/scene/gameobject.h"

class MoneyTowerCtrl;

namespace cubemerge {

struct MoneyTowerLook {
    eng::Color coinColor;
    eng::Color baseColor;
    eng::TexturePtr coinFace;
};

// Builds the stand and the stacks under the object carrying the MoneyTowerCtrl
// and fills them through the tower's own InitCreat.
void buildMoneyTower(eng::GameObject* tower, const MoneyTowerLook& look);

// Draws each stack as one mesh of its models where they stand now (one draw
// however many models); the models' own renderers are switched off. Models
// added later draw on their own until this is called again.
void batchMoneyStacks(MoneyTowerCtrl& tower);

}  // namespace cubemerge
