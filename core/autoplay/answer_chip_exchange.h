// The chip exchange's answerer: once a game day the first free chip offered,
// by video; then every task that can be claimed, one an opening (a claim
// closes the window); then the back button. It waits while a video plays.
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeChipExchangeAnswerer();

}  // namespace autoplay
