// Builders of the level-cycle window templates, one file each; registered
// under "ui/" by RegisterRewardWindows.
#pragma once

#include "engine/scene/gameobject.h"

namespace cubemerge {

eng::GameObject* buildMoneyBar();
eng::GameObject* buildHud();
eng::GameObject* buildLevelDone();
eng::GameObject* buildTarDone();
eng::GameObject* buildLose();
eng::GameObject* buildLevelUp();
eng::GameObject* buildTarLevel();

}  // namespace cubemerge
