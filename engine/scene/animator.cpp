/*
 * Runs the state machine on indices into states_, which only grows, so an index kept in current_
 * or in a transition stays valid. Setup calls turn names into indices through find, so both ends
 * of a transition must be added before it. Once a state is entered, onUpdate advances time_ and
 * then either switches state or reports an update. Both play and a fired transition run
 * exitCurrent and then enter, and behaviours are told through notify.
 */
#include "engine/scene/animator.h"

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"

namespace eng {

int Animator::find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].info.name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::addState(std::string name, float length, bool loop) {
    if (find(name) >= 0) {
        log::errorf("Animator", "state '{}' added twice on '{}'", name, gameObject() ? gameObject()->name() : "");
        return false;
    }
    // Written as a negation so that NaN is caught too; normalizedTime is a division by this
    // length.
    if (!(length > 0)) {
        log::errorf("Animator", "state '{}' has length {}; 1 s is used", name, length);
        length = 1;
    }
    StateDef def;
    def.info.name = std::move(name);
    def.info.length = length;
    def.info.loop = loop;
    states_.push_back(std::move(def));
    return true;
}

bool Animator::addTransition(std::string_view from, std::string_view to, std::string trigger) {
    int f = find(from), t = find(to);
    if (f < 0 || t < 0) {
        log::errorf("Animator", "transition {} -> {}: unknown state", from, to);
        return false;
    }
    states_[f].transitions.push_back({t, std::move(trigger)});
    return true;
}

bool Animator::attachBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> b) {
    int i = find(state);
    if (i < 0) {
        log::errorf("Animator", "behaviour for unknown state '{}'", state);
        return false;
    }
    states_[i].behaviours.push_back(std::move(b));
    return true;
}

void Animator::setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::resetTrigger(std::string_view name) {
    auto it = triggers_.find(std::string(name));
    if (it != triggers_.end()) it->second = false;
}
bool Animator::getTrigger(std::string_view name) const {
    auto it = triggers_.find(std::string(name));
    return it != triggers_.end() && it->second;
}
void Animator::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0 : it->second;
}

template <class F>
void Animator::notify(int index, F&& call) {
    // Copy: a behaviour may add behaviours or change state.
    auto behaviours = states_[index].behaviours;
    // One snapshot serves the whole round, so later behaviours still get the state being reported
    // even if an earlier one calls play and info_ is rewritten.
    AnimatorStateInfo info = info_;
    for (auto& b : behaviours)
        Runtime::guarded(this, "animator state behaviour", [&] { call(*b, info); });
}

// While the exit calls run, current_ and info_ still describe the old state; enter replaces them
// afterwards.
void Animator::exitCurrent() {
    if (current_ < 0) return;
    notify(current_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& s) { b.OnStateExit(*this, s); });
}

void Animator::enter(int index) {
    current_ = index;
    time_ = 0;
    info_ = states_[index].info;
    info_.normalizedTime = 0;
    notify(index, [&](StateMachineBehaviour& b, const AnimatorStateInfo& s) { b.OnStateEnter(*this, s); });
}

bool Animator::play(std::string_view name) {
    int i = find(name);
    if (i < 0) {
        log::errorf("Animator", "play: unknown state '{}'", name);
        return false;
    }
    // Playing the current state is not skipped: it is left and entered again from time 0.
    exitCurrent();
    enter(i);
    return true;
}

void Animator::onStart() {
    if (current_ < 0 && !states_.empty()) enter(0);
}

void Animator::onUpdate() {
    // Covers states added after onStart found none; the first state is entered here and its time
    // starts growing on the next update.
    if (current_ < 0) {
        if (!states_.empty()) enter(0);
        return;
    }
    time_ += Time::deltaTime();
    info_.normalizedTime = time_ / info_.length;
    for (const Transition& t : states_[current_].transitions) {
        bool fire = false;
        if (t.trigger.empty()) {
            fire = info_.normalizedTime >= 1;
        } else if (getTrigger(t.trigger)) {
            // Only the trigger of the transition that fires is consumed; one awaited further down
            // the list stays set.
            resetTrigger(t.trigger);
            fire = true;
        }
        if (fire) {
            int to = t.to;  // the list may change under the exit calls
            exitCurrent();
            enter(to);
            // One transition at most per update, and time past the end is dropped: a 0.5 s state
            // left at 0.6 s starts the next at 0, not 0.1.
            return;
        }
    }
    notify(current_, [&](StateMachineBehaviour& b, const AnimatorStateInfo& s) { b.OnStateUpdate(*this, s); });
}

}  // namespace eng
