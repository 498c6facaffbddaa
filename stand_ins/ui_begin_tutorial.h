// The first-run tutorial window. This version takes the level flow's call and keeps
// the completion action; the ten steps come with their own issue.
#pragma once

#include <functional>

#include "engine/scene/component.h"

class UIBeginTutorial : public eng::Component {
public:
    int currentStep = 0;
    // Run when the whole tutorial ends.
    std::function<void()> onCompleted;

    std::string typeName() const override { return "UIBeginTutorial"; }
    void Init(std::function<void()> callback);
    // Jumps to step 4 (a coin credit after the first shot); only sets the step here.
    void GoNoTutorial4();
};
