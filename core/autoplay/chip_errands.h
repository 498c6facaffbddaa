// Between shots the bot visits the chip exchange as a player would: once a
// game day, while the HUD's sign-in dot is lit, it presses the daily button;
// while the task dot is lit it presses the chip button. At most one press a
// shot, from the shot the first mini-game is due ("bot.minigame_every"; 0
// turns these errands off too); the window that opens is answered like any other.
#pragma once

#include <cstdint>

#include "core/autoplay/bot_hands.h"

namespace autoplay {

class ChipErrands {
public:
    // True when it pressed a button this frame (no shot then).
    bool Run(int shots, BotHands& hands);

private:
    static constexpr int kRetryShots = 3;
    int lastShots_ = -1;
    int signShots_ = 0;  // the shot count at that press
    std::int64_t signDay_ = -1;  // the game day the daily button was last pressed
};

}  // namespace autoplay
