// The payouts a reward window's caller makes, each counted for the run's
// stats where it is credited: mini-game coins through the currency bar, and
// prize chips into the record (saved at once) with "OnGetPieces".
#pragma once

namespace rewards {

// Coins of a mini-game's reward, through the currency bar.
void PayMinigameCoins(float coins);
// `amount` chips of prize `prize` (0..8); a bad prize or amount is logged and grants nothing.
void GrantChips(int prize, int amount);

}  // namespace rewards
