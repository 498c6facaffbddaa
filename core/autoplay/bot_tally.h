// What the bot was offered by the reward windows and the claim it chose, kept
// apart from what the game credited so a run's stats can show the two agree:
// mini-game coins (twice the offer for a video claim, the offer for a claim
// without one) and prize chips. A claim counts once its window has taken it
// (the window's opening is no longer waiting); an offer left unclaimed counts
// nothing.
#pragma once

#include <functional>
#include <optional>

namespace autoplay {

struct BotTally {
    double minigameCoins = 0;
    int chips = 0;

    // The tally with every claim settled that its window has taken by now.
    static const BotTally& Get();

    // A claim the bot chose; `taken` answers nullopt while its window still
    // waits, then whether the claim was taken. A later call for the same
    // opening (a second choice after a failed video) replaces the earlier one.
    static void Chose(const void* window, int opening, double coins, int chips,
                      std::function<std::optional<bool>()> taken);
};

}  // namespace autoplay
