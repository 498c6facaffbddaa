// Answerer of the settings window: vibration off and on again, then close.
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeSettingsAnswerer();

}  // namespace autoplay
