/*
 * Records each timer request by name and starts no timer.
 */
#include "stand_ins/prop_manager.h"

#include "stand_ins/stub_calls.h"

void PropManager::StartFlyTimer() { StubCalls::Add("PropManager.StartFlyTimer"); }
