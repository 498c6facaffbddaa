// Gives every child a BhvSine with the group's wave, each one intervalTime
// later in its cycle than the child before it, so the row moves as a
// travelling wave. Children are set up once, when the group is created.
#pragma once

#include "framework/behaviours/bhv_sine.h"

namespace VornUtils {

class BhvSineGroup : public eng::Component {
public:
    float period = 4;
    Wave wave = Wave::sine;
    Movement movement = Movement::vertical;
    float magnitude = 1;
    float periodOffset = 0;
    float intervalTime = 0;  // seconds of offset added per sibling index

    std::string typeName() const override { return "BhvSineGroup"; }
    void onCreate() override;
};

}  // namespace VornUtils
