#include "stand_ins/ui_control_tips.h"

#include "stand_ins/stub_calls.h"
#include "engine/base/reset.h"

// Defined here, not inline, so that using it links this file and its reset.
bool UIControlTips::HasTips = false;

namespace {
const bool kResetRegistered = (eng::registerReset(&UIControlTips::HasTips, [] { UIControlTips::HasTips = false; }), true);
}

void UIControlTips::Init() { StubCalls::Add("UIControlTips.Init"); }
