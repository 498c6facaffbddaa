// A small state player for a prop's moves: each named state is a pose (local
// position and angles) the object tweens to over the state's time. The hammer
// has "show", "rote", "under" and "back".
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class PosePlayer : public eng::Component {
public:
    struct State {
        std::string name;
        eng::Vec3 position;
        eng::Vec3 euler;
        float seconds = 0.2f;
    };
    std::vector<State> states;

    std::string typeName() const override { return "PosePlayer"; }

    // Moves to the named state's pose; an unknown state is logged and ignored.
    void Play(const std::string& state);
    const std::string& Current() const { return current_; }

private:
    std::string current_;
};
