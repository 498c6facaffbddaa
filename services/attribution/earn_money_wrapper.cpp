/*
 * Returns the EarnMoneyManager singleton as an IEarnMoney reference, so callers need only the
 * interface.
 */
#include "services/attribution/earn_money_wrapper.h"

#include "services/attribution/earn_money_manager.h"

namespace VornNative::EarnMoney {

IEarnMoney& EarnMoneyWrapper::Instance() { return EarnMoneyManager::Instance(); }

}  // namespace VornNative::EarnMoney
