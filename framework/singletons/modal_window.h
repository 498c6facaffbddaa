// A window that covers play and takes the player's answer (a claim, a choice,
// a close). The window manager asks its windows through this which one is on
// top and whether it still waits; the bot and the run's stats read the same.
#pragma once

namespace VornUtils {

class IModalWindow {
public:
    virtual ~IModalWindow() = default;
    // Open on screen and not yet answered: its buttons take a press.
    virtual bool IsAwaitingAnswer() const = 0;
};

}  // namespace VornUtils
