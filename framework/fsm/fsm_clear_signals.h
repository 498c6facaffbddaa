// On a state of an animator: resets the named triggers when the state is
// entered (ClearEnter) and when it is left (ClearExit), so a trigger set
// before or during the state does not fire a later transition by surprise.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/animator.h"

namespace VornUtils {

class FSMClearSignals : public eng::StateMachineBehaviour {
public:
    std::vector<std::string> ClearEnter;
    std::vector<std::string> ClearExit;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) override {
        for (const auto& t : ClearEnter) animator.resetTrigger(t);
    }
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) override {
        for (const auto& t : ClearExit) animator.resetTrigger(t);
    }
};

}  // namespace VornUtils
