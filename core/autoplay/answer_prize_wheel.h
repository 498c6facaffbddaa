// The prize wheel's answerer: it presses spin once an opening (the button
// shows a video's price), waits while the video plays and the disc turns,
// leaves the reward window to its own answerer, and closes the wheel by its
// close button when it is still open after that (a video that failed).
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakePrizeWheelAnswerer();

}  // namespace autoplay
