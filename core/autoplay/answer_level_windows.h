// Answerers of the level-cycle windows: the level reward is claimed, a coin
// bonus doubled or declined by a seeded choice (the decline once its label
// has faded in), a loss continued with a video or, by a seeded choice or when
// the video failed, started over (once the start-over button has faded in),
// and the level-up closed.
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeLevelRewardAnswerer();
std::unique_ptr<WindowAnswerer> MakeLossAnswerer();
std::unique_ptr<WindowAnswerer> MakeLevelUpAnswerer();

}  // namespace autoplay
