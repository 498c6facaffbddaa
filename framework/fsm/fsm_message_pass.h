// On a state of an animator: forwards the state's enter, update and exit as
// messages "On" + StateName + "Enter" / "Update" / "Exit" to the object above
// the animated one (see eng::sendMessage).
#pragma once

#include <string>

#include "engine/scene/animator.h"

namespace VornUtils {

class FSMMessagePass : public eng::StateMachineBehaviour {
public:
    std::string StateName;  // empty sends nothing
    bool enter = true;
    bool update = false;
    bool exit = false;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) override;

private:
    void pass(eng::Animator& animator, const char* phase) const;
};

}  // namespace VornUtils
