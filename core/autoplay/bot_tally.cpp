/*
 * Keeps a tally of mini-game rewards that the bot chose but may not have received yet. Chose files
 * a claim with a callback, and claims are settled lazily, whenever Get or Chose is called.
 */
#include "core/autoplay/bot_tally.h"

#include <algorithm>
#include <vector>

#include "engine/base/reset.h"

namespace autoplay {
namespace {

struct Claim {
    const void* window;
    int opening;
    double coins;
    int chips;
    std::function<std::optional<bool>()> taken;
};

struct State {
    BotTally tally;
    std::vector<Claim> pending;
};

State& state() {
    static State s;
    static const bool registered = (eng::registerReset(&s, [] { s = State{}; }), true);
    (void)registered;
    return s;
}

void Settle(State& s) {
    // No answer yet keeps the claim, true adds it and drops it, false just drops it, as does a
    // missing callback. A callback must not call BotTally, since the list is being edited.
    std::erase_if(s.pending, [&s](Claim& c) {
        const std::optional<bool> taken = c.taken ? c.taken() : std::optional<bool>(false);
        if (!taken) return false;
        if (*taken) {
            s.tally.minigameCoins += c.coins;
            s.tally.chips += c.chips;
        }
        return true;
    });
}

}  // namespace

const BotTally& BotTally::Get() {
    State& s = state();
    Settle(s);
    return s.tally;
}

void BotTally::Chose(const void* window, int opening, double coins, int chips,
                     std::function<std::optional<bool>()> taken) {
    State& s = state();
    // Settling first counts a reward already taken before the next line replaces the claim for the
    // same window and opening.
    Settle(s);
    std::erase_if(s.pending, [&](const Claim& c) { return c.window == window && c.opening == opening; });
    s.pending.push_back(Claim{window, opening, coins, chips, std::move(taken)});
}

}  // namespace autoplay
