// The bot's props, pressed on the HUD as a player would, never while the
// level is being won or a window waits (the bot answers windows first):
// the hammer once a cube has lain outside the zone for `hammerAfter` seconds
// (from stock, or by a video once the countdown is nearly out), a bomb from
// stock when the held cube has no partner in play and a lone cube of a tier
// no other cube shares lies within reach (the bomb is then aimed at it).
#pragma once

#include "core/autoplay/bot_hands.h"

class BlockCtrl;

namespace autoplay {

class PropErrands {
public:
    // True when it pressed a button this frame (no shot then).
    bool Run(BotHands& hands, bool heldCubeHasPartner);
    // The cube the next bomb is for, if any.
    BlockCtrl* BombTarget() const;

private:
    double outsideSince_ = -1;
    double lastPress_ = -100;
};

}  // namespace autoplay
