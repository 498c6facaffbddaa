// The static holder of the attribution facade.
#pragma once

#include "services/attribution/iearn_money.h"

namespace VornNative::EarnMoney {

class EarnMoneyWrapper {
public:
    // The process-wide EarnMoneyManager.
    static IEarnMoney& Instance();
};

}  // namespace VornNative::EarnMoney
