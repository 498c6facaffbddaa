// What a revealed ticket pays, through the generic reward window: coins (the
// doubled amount after a video, else the amount) or one chip of a prize,
// granted by the window itself after a moment.
#pragma once

namespace rewards {

// Opens the reward window for prize code (0-8 a chip of that prize, 9 coins) and amount.
void OpenTicketReward(int code, int amount);

}  // namespace rewards
