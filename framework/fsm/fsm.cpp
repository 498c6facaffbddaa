/*
 * Runs a state machine over shared state objects: states join an ordered list, a change runs the
 * old state's exit and then the new one's enter, and Tick runs the current update action.
 * Membership goes by object identity, while names serve for lookup. ChangeState and RemoveAllState
 * both consult exiting_ before running an exit action, since actions may call back into the
 * machine.
 */
#include "framework/fsm/fsm.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/time/time.h"

namespace VornUtils {

FSM::StatePtr FSM::AddState(std::string name, std::function<void()> enter, std::function<void()> update,
                            std::function<void()> exit) {
    auto state = std::make_shared<State>(std::move(name), std::move(enter), std::move(update), std::move(exit));
    AddState(state);
    return state;
}

void FSM::AddState(const StatePtr& state) {
    if (!state) {
        eng::log::warn("FSM", "FSM:STATE IS NULL");
        return;
    }
    // Compares pointers, not names: two different objects with the same name can both be listed,
    // and a lookup by name then returns the earlier one.
    if (GetState(state)) {
        eng::log::warn("FSM", "FSM:Had added " + state->Name());
        return;
    }
    fsmList.push_back(state);
    if (fsmList.size() == 1) _currentState = state;
}

void FSM::AddStates(const std::vector<std::shared_ptr<State>>& states) {
    for (const auto& s : states) AddState(StatePtr(s));
}

FSM::StatePtr FSM::GetState(const StatePtr& state) const {
    if (!state) return nullptr;
    return std::find(fsmList.begin(), fsmList.end(), state) != fsmList.end() ? state : nullptr;
}

FSM::StatePtr FSM::GetState(std::string_view name) const {
    for (const auto& s : fsmList)
        if (s->Name() == name) return s;
    return nullptr;
}

void FSM::ChangeState(const StatePtr& target) {
    // A lookup by an unknown name also ends here, as GetState returns null for it.
    if (!target) {
        eng::log::warn("FSM", "FSM:STATE IS NULL");
        return;
    }
    if (!GetState(target)) {
        eng::log::warn("FSM", "FSM:STATE " + target->Name() + " NOT IN LIST");
        return;
    }
    // ResetState passes _currentState itself by reference, so without this copy the target would
    // change along with the field.
    StatePtr next = target;  // held: the exit action may empty the list
    StatePtr leaving = _currentState;
    if (leaving && leaving.get() != exiting_) {
        runExit(leaving);
        // The exit action changed state or emptied the machine itself: that wins.
        if (_currentState != leaving || !GetState(next)) return;
    }
    _preState = leaving;
    _currentState = next;
    duration = 0;
    next->OnEnter();
    if (debug) eng::log::info("FSM", (leaving ? leaving->Name() : std::string()) + " > " + next->Name());
}

// Exits can nest: A's exit action may change to B, whose enter action changes to C, so B's exit
// runs inside A's. Restoring the outer value marks A as exiting again once B's is done.
void FSM::runExit(const StatePtr& state) {
    IState* outer = exiting_;
    exiting_ = state.get();
    state->OnExit();
    exiting_ = outer;
}

void FSM::Tick(float dt) {
    if (dt == 0 || paused || !_currentState) return;
    if (dt == -1) dt = eng::Time::deltaTime();
    // Added before the action runs, so the update sees a duration that includes this tick.
    duration += dt;
    StatePtr running = _currentState;
    running->OnUpdate();
}

void FSM::RemoveAllState() {
    StatePtr leaving = _currentState;
    _currentState = nullptr;
    fsmList.clear();
    // Not again when called from this state's own exit action.
    if (leaving && leaving.get() != exiting_) runExit(leaving);
}

std::string FSM::GetStringUpper(std::string_view text) {
    std::string out(text);
    // The cast matters because toupper is undefined for negative char values other than EOF.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace VornUtils
