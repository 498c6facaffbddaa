// Between shots the bot plays the mini-games as a player would: every
// `minigameEvery` shots it presses the next of the HUD's mini-game buttons
// (the wheel, the slot machine, a ticket, in turn), passing over one that is
// greyed; the window that opens is then answered like any other.
#pragma once

#include "core/autoplay/bot_hands.h"

namespace autoplay {

class HudErrands {
public:
    // True when it pressed a button this frame (no shot then).
    bool Run(int shots, BotHands& hands);
    // How many mini-games it opened.
    int Opened() const { return opened_; }

private:
    int lastShots_ = 0;
    int next_ = 0;
    int opened_ = 0;
};

}  // namespace autoplay
