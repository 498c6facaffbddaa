/*
 * Takes ownership of the completion callback and records the call in StubCalls.
 */
#include "ui/general/ui_begin_tutorial.h"

#include "core/stub_calls.h"

void UIBeginTutorial::Init(std::function<void()> callback) {
    onCompleted = std::move(callback);
    StubCalls::Add("UIBeginTutorial.Init");
}
