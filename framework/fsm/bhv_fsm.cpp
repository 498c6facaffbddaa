/*
 * Keeps a list of state names with one current name, and turns each accepted change and each
 * running frame into messages to the component's own object. A change sends the exit message while
 * the old state is still current, then switches the fields, then sends the enter message.
 * ChangeState and RemoveAllState share exiting_, so a handler that calls back into them does not
 * exit the same state again.
 */
#include "framework/fsm/bhv_fsm.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/message.h"
#include "engine/time/time.h"
#include "framework/fsm/fsm.h"

namespace VornUtils {

namespace {
// True for an empty name too, since all_of over nothing is true; a blank state is left without an
// exit message.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string BhvFSM::GetStringUpper(std::string_view text) { return FSM::GetStringUpper(text); }

std::string BhvFSM::MessageName(std::string_view state, std::string_view phase) {
    return "On" + GetStringUpper(state) + std::string(phase);
}

bool BhvFSM::inList(std::string_view name) const {
    return std::find(stateList.begin(), stateList.end(), name) != stateList.end();
}

void BhvFSM::send(const std::string& state, std::string_view phase) {
    eng::sendMessage(gameObject(), MessageName(state, phase));
}

void BhvFSM::AddState(std::string_view name) {
    if (inList(name)) {
        eng::log::warn("FSM", "FSM:Had added " + std::string(name));
        return;
    }
    stateList.emplace_back(name);
    // Also applies to the first name added after RemoveAllState, because the list is empty again.
    if (stateList.size() == 1) _currentState = std::string(name);
}

void BhvFSM::AddStates(const std::vector<std::string>& names) {
    for (const auto& n : names) AddState(n);
}

std::string BhvFSM::GetState(std::string_view name) const { return inList(name) ? std::string(name) : std::string(); }

void BhvFSM::ChangeState(std::string_view nameView) {
    std::string name(nameView);  // the caller's text may be one of our own fields
    if (!inList(name)) {
        eng::log::warn("FSM", "FSM:STATE " + name + " NOT IN LIST");
        return;
    }
    // A copy, because the exit handler may change _currentState and the check after it needs the
    // old name. If A is leaving for B and A's handler calls ChangeState("C"), C is entered inside
    // that call and the outer call returns without entering B.
    std::string leaving = _currentState;
    if (!blank(leaving) && !exiting(leaving)) {
        sendExit(leaving);
        // An exit handler changed state or emptied the machine itself: that wins.
        if (_currentState != leaving || !inList(name)) return;
    }
    _preState = leaving;
    _currentState = name;
    duration = 0;
    send(name, "Enter");
    if (debug) eng::log::info("FSM", leaving + " > " + name);
}

void BhvFSM::RemoveAllState() {
    // The fields are emptied before the exit message goes out, so a ChangeState from the handler
    // finds no listed name and is refused.
    std::string leaving = _currentState;
    _currentState.clear();
    stateList.clear();
    if (!blank(leaving) && !exiting(leaving)) sendExit(leaving);
}

bool BhvFSM::exiting(const std::string& state) const {
    return std::find(exiting_.begin(), exiting_.end(), state) != exiting_.end();
}

void BhvFSM::sendExit(const std::string& state) {
    // Handlers that change state or empty the machine from inside an exit
    // would otherwise exit the same state again, without end.
    exiting_.push_back(state);
    send(state, "Exit");
    exiting_.pop_back();
}

void BhvFSM::onUpdate() {
    float dt = eng::Time::deltaTime();
    // While paused, duration stands still and no update message is sent.
    if (paused || dt == 0 || _currentState.empty()) return;
    duration += dt;
    send(std::string(_currentState), "Update");
}

}  // namespace VornUtils
