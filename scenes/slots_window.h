// The slot machine's template, "ui/UISlotsWnd": the machine with its three
// reels, lamp groups and looks, the free and video roll buttons and the close
// button. Its behaviour is in ui/rewards/slots/.
#pragma once

#include "engine/scene/gameobject.h"

namespace cubemerge {

inline constexpr const char* kSlotsWindowPath = "ui/UISlotsWnd";

eng::GameObject* buildSlotsWindow();

}  // namespace cubemerge
