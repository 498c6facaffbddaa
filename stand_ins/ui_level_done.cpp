/*
 * Keeps the window's form, zeroes num and records which form opened.
 */
#include "stand_ins/ui_level_done.h"

#include "stand_ins/stub_calls.h"

void UILevelDone::Init(bool levelUp) {
    isLevelUp = levelUp;
    num = 0.0f;
    StubCalls::Add(levelUp ? "UILevelDone.Init(true)" : "UILevelDone.Init(false)");
}
