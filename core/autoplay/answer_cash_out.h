// Answers of the two cash-out windows. The offers are read and closed by the
// back button. The withdrawal window, on its first opening of the run with
// no account saved, gets the test account typed into its form ("Test",
// "Player", "player@example.com"), a payout asked on the first card and its
// warning closed; then, and at every later opening, its back button.
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

inline constexpr const char* kBotFirstName = "Test";
inline constexpr const char* kBotLastName = "Player";
inline constexpr const char* kBotEmail = "player@example.com";

std::unique_ptr<WindowAnswerer> MakeCoinTxAnswerer();
std::unique_ptr<WindowAnswerer> MakeWithdrawAnswerer();

}  // namespace autoplay
