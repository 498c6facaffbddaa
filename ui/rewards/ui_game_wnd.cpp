/*
 * Passes a fixed call name to StubCalls whenever the slide is requested.
 */
#include "ui/rewards/ui_game_wnd.h"

#include "core/stub_calls.h"

void UIGameWnd::DoTargetMoveAni() { StubCalls::Add("UIGameWnd.DoTargetMoveAni"); }
