// The settings window's template "ui/UISetWnd": three switches with their
// icons, the language drop-down, the two document buttons and the close
// button, wired to UISetWnd and UISettingButton.
#pragma once

#include "engine/scene/gameobject.h"

namespace cubemerge {

inline constexpr const char* kSettingsWindowPath = "ui/UISetWnd";

eng::GameObject* buildSetWnd();
// Registers the template (called by RegisterRewardWindows).
void RegisterSettingsWindow();

}  // namespace cubemerge
