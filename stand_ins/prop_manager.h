// Props: hammer, bomb blasts and the flying toy. This version only takes the level
// flow's call; the props themselves come with their own issue.
#pragma once

#include "engine/scene/component.h"

class PropManager : public eng::Component {
public:
    static inline PropManager* Instance = nullptr;

    std::string typeName() const override { return "PropManager"; }
    void onCreate() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // (Re)starts the flying-toy timer; recorded only for now.
    void StartFlyTimer();
};
