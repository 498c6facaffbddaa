/*
 * Logs the timer request in StubCalls and starts no timer.
 */
#include "core/prop_manager.h"

#include "core/stub_calls.h"

void PropManager::StartFlyTimer() { StubCalls::Add("PropManager.StartFlyTimer"); }
