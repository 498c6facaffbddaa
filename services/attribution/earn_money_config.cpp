/*
 * Reads both values from the settings on each call and checks a key's form.
 */
#include "services/attribution/earn_money_config.h"

#include <cctype>

#include "engine/platform/settings.h"

namespace VornNative::EarnMoney {

std::string EarnMoneyConfig::AppId() { return eng::Settings::shared().getString("attribution.app_id"); }
std::string EarnMoneyConfig::DevKey() { return eng::Settings::shared().getString("attribution.dev_key"); }

bool EarnMoneyConfig::IsValidDevKey(const std::string& key) {
    if (key.size() != 22) return false;
    // Taken as unsigned char because std::isalnum is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (unsigned char c : key)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace VornNative::EarnMoney
