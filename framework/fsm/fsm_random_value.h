// On a state of an animator: sets the float parameter floatKey to a uniform
// value in [minValue, maxValue] when a non-looping state is entered, and near
// the start of each repetition of a looping one (normalised time at least 1
// with a fractional part of at most 0.1; several frames may fall in that window).
#pragma once

#include <string>

#include "engine/scene/animator.h"

namespace VornUtils {

class FSMRandomValue : public eng::StateMachineBehaviour {
public:
    std::string floatKey;
    float minValue = 0;
    float maxValue = 1;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};

}  // namespace VornUtils
