// Answerers of the reward windows. The generic one in coin mode: a seeded
// choice (share "bot.double_share") between the video claim and the claim
// without one, the latter pressed once its label has faded in; after a failed
// video, the claim without one. In automatic mode it waits for the window's
// own claim. The sign-in window is answered by its button. Each claim chosen
// goes into the bot's tally (bot_tally.h).
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeGetRewardAnswerer();
std::unique_ptr<WindowAnswerer> MakeDailyRewardAnswerer();

}  // namespace autoplay
