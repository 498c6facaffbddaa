/*
 * Keeps the completion action without running it; a second Init replaces the first action.
 */
#include "stand_ins/ui_begin_tutorial.h"

#include "stand_ins/stub_calls.h"

void UIBeginTutorial::Init(std::function<void()> callback) {
    onCompleted = std::move(callback);
    StubCalls::Add("UIBeginTutorial.Init");
}

void UIBeginTutorial::GoNoTutorial4() { currentStep = 4; }
