// The level-cycle windows as templates under "ui/": the currency bar, the
// main HUD, the level reward window, the target-reached window and the lose
// window. Their looks and places live here; their behaviour in ui/rewards/.
#pragma once

namespace cubemerge {

// Registers the templates (again: the newest builders replace the old ones).
void RegisterRewardWindows();

}  // namespace cubemerge
