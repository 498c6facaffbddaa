/*
 * Implements two animator state behaviours: one relays a state's phases as messages to the parent
 * of the animated object, the other writes random values into an animator parameter. Message names
 * come from BhvFSM::MessageName, so they match the ones a BhvFSM sends.
 */
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/message.h"
#include "framework/fsm/bhv_fsm.h"
#include "framework/fsm/fsm_message_pass.h"
#include "framework/fsm/fsm_random_value.h"

namespace VornUtils {

void FSMMessagePass::pass(eng::Animator& animator, const char* phase) const {
    if (StateName.empty()) return;
    // An animator at the root has no parent, so nothing is sent.
    eng::Transform* parent = animator.transform()->parent();
    if (!parent) return;
    eng::sendMessage(parent->gameObject(), BhvFSM::MessageName(StateName, phase));
}

void FSMMessagePass::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (enter) pass(animator, "Enter");
}
void FSMMessagePass::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (update) pass(animator, "Update");
}
void FSMMessagePass::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (exit) pass(animator, "Exit");
}

void FSMRandomValue::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) {
    if (!state.loop) animator.setFloat(floatKey, eng::random::range(minValue, maxValue));
}

void FSMRandomValue::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) {
    // The first pass of a looping state, below 1, leaves the parameter as it was.
    if (!state.loop || state.normalizedTime < 1) return;
    float whole;
    // A time of 2.05 has the fraction 0.05 and draws a new value; 2.5 does not.
    if (std::modf(state.normalizedTime, &whole) <= 0.1f)
        animator.setFloat(floatKey, eng::random::range(minValue, maxValue));
}

}  // namespace VornUtils
