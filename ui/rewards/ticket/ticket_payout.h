// What a revealed ticket pays, through the generic reward window: coins
// (the doubled amount after a video, else the amount) or one chip of a
// prize, granted by the window itself after a moment.
#pragma once

namespace rewards {

// Opens the reward window for prize code (0-8 a chip of that prize, 9 coins) and amount.
void OpenTicketReward(int code, int amount);
// The payouts the reward window runs: coins through the currency bar, and a
// chip into the record with "OnGetPieces", saved at once.
void PayTicketCoins(int coins);
void GrantTicketChip(int prize, int amount);

}  // namespace rewards
