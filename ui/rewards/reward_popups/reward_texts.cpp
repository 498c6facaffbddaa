/*
 * Builds reward strings from the word table at each call.
 */
#include "ui/rewards/reward_popups/reward_texts.h"

#include <fmt/format.h>

#include "framework/i18n/i18n.h"

namespace rewards {

std::string ChipLine(const std::string& prizeName, int amount) {
    const std::string piece = VornUtils::I18n::I18N::Instance().GetValue("puzzle", "Puzzle");
    return fmt::format("{} {} + {}", prizeName, piece, amount);
}

std::string DailyTitle(int day) {
    const VornUtils::I18n::I18N& i18n = VornUtils::I18n::I18N::Instance();
    // Day 0 is shown as 1. Chinese encloses the number, while other languages append it without a
    // space: the word "Day" gives "Day1".
    const int n = day + 1;
    const std::string dayText = i18n.gameLang() == VornUtils::I18n::LanguageCode::ZH
                                    ? fmt::format("第{}天", n)
                                    : fmt::format("{}{}", i18n.GetValue("day"), n);
    return dayText + " " + i18n.GetValue("check_rewards");
}

}  // namespace rewards
