// Scene flags of the level flow and the partial reset after a loss.
#pragma once

#include "engine/scene/component.h"

class GameManager : public eng::Component {
public:
    // Set in the creation step, before any component's first frame.
    static inline GameManager* Instance = nullptr;

    bool IsInEnding = false;
    // From a win until the target-done window moves on.
    bool isInWining = false;
    // Award boxes in play; 0 after an arena reset.
    int InGameAwardBox = 0;

    std::string typeName() const override { return "GameManager"; }
    void onCreate() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Restart after a loss: back to level 7 with the score bar reset. Saves nothing.
    void ResetData();
};
