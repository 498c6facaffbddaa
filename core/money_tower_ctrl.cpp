/*
 * Logs each build request with its index in StubCalls; no blocks are built.
 */
#include "core/money_tower_ctrl.h"

#include <string>

#include "core/stub_calls.h"

void MoneyTowerCtrl::InitCreateTargetBlock(int index) {
    StubCalls::Add("MoneyTowerCtrl.InitCreateTargetBlock(" + std::to_string(index) + ")");
}
