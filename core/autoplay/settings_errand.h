// Once a run, after its first level won, the bot visits the settings as a
// player trying them would: it presses the HUD's "SetingBtn"; the window that
// opens is answered by its answerer (answer_settings.cpp).
#pragma once

#include "core/autoplay/bot_hands.h"

namespace autoplay {

class SettingsErrand {
public:
    // True when it pressed the button this frame (no shot then).
    bool Run(BotHands& hands);
    bool Visited() const { return visited_; }

private:
    bool visited_ = false;
};

}  // namespace autoplay
