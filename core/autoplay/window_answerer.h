// One answerer per kind of window that covers play. The bot offers the window
// on top to each in turn; the first that knows the window answers it (or waits).
#pragma once

#include <memory>
#include <vector>

#include "core/autoplay/bot_hands.h"
#include "framework/singletons/modal_window.h"

namespace autoplay {

class WindowAnswerer {
public:
    virtual ~WindowAnswerer() = default;
    // False when the window is not of this answerer's kind; true when it was
    // taken (answered now, or left to wait: a pause, a fade, a video).
    virtual bool Answer(VornUtils::IModalWindow& top, BotHands& hands) = 0;
};

// Every answerer the bot has, one for each kind of window.
std::vector<std::unique_ptr<WindowAnswerer>> MakeWindowAnswerers();

}  // namespace autoplay
