// The slot machine's answerer: one roll per opening (the free roll, or the
// video roll when that is what shows), a wait while the reels turn and the
// reward window it hands a win to (another answerer takes that), then the
// close button.
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeSlotsAnswerer();

}  // namespace autoplay
