// The texts the reward windows build from the word table: the chip line and
// the sign-in title. Computed at each opening, in the display language.
#pragma once

#include <string>

namespace rewards {

// "<prize> Puzzle + <amount>", the word for a piece localised.
std::string ChipLine(const std::string& prizeName, int amount);
// "Day N Sign-in Reward" for sign-in day `day` counted from 0; Chinese writes "第N天".
std::string DailyTitle(int day);

}  // namespace rewards
