/*
 * Does nothing but add the call's name to StubCalls.
 */
#include "stand_ins/ui_game_wnd.h"

#include "stand_ins/stub_calls.h"

void UIGameWnd::DoTargetMoveAni() { StubCalls::Add("UIGameWnd.DoTargetMoveAni"); }
