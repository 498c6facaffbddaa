/*
 * Records the call with its index: 3 gives "MoneyTowerCtrl.InitCreateTargetBlock(3)".
 */
#include "stand_ins/money_tower_ctrl.h"

#include <string>

#include "stand_ins/stub_calls.h"

void MoneyTowerCtrl::InitCreateTargetBlock(int index) {
    StubCalls::Add("MoneyTowerCtrl.InitCreateTargetBlock(" + std::to_string(index) + ")");
}
