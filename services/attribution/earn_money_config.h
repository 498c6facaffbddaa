// The attribution service's two settings: the application identifier
// ("attribution.app_id") and the developer key ("attribution.dev_key", 22
// letters and digits). Neither is built in, and the key is never logged.
#pragma once

#include <string>

namespace VornNative::EarnMoney {

class EarnMoneyConfig {
public:
    static std::string AppId();
    static std::string DevKey();
    // Whether a developer key has the service's form.
    static bool IsValidDevKey(const std::string& key);
};

}  // namespace VornNative::EarnMoney
