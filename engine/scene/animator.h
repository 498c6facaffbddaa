// A small animation state machine: named states with a length and a loop flag,
// transitions on a trigger or at the end of a state, trigger and float
// parameters, and per-state behaviours told when their state is entered,
// updated and left. It plays no clips and blends nothing: it is the timing and
// state logic that animation-driven behaviours hang on.
//
// Each frame (onUpdate): the current state's time grows by the frame's game
// time; then its transitions are tried in the order they were added: a trigger
// transition fires when its trigger is set (and consumes it), an end transition
// once the normalised time reaches 1. On a transition the old state's
// behaviours get OnStateExit, the new one starts at time 0 and its behaviours
// get OnStateEnter; otherwise the state's behaviours get OnStateUpdate. The
// first state added is entered before the first update.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    float length = 1;  // seconds of one play
    bool loop = false;
    // Time in the state / length: 0 on entry, 1 at the end of one play, 2.3
    // during the third play of a looping state (a non-looping state keeps counting).
    float normalizedTime = 0;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

class Animator : public Component {
public:
    // A length of 0 or less is logged and replaced by 1 (the normalised time
    // would be undefined). A name added twice is refused with an error.
    bool addState(std::string name, float length, bool loop);
    // trigger empty: fires when `from` reaches its end. Unknown states are refused.
    bool addTransition(std::string_view from, std::string_view to, std::string trigger = {});
    // Attaches a behaviour to a state; returns it (null for an unknown state).
    template <class B, class... Args>
    B* addBehaviour(std::string_view state, Args&&... args) {
        auto b = std::make_shared<B>(std::forward<Args>(args)...);
        B* raw = b.get();
        return attachBehaviour(state, std::move(b)) ? raw : nullptr;
    }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 for a name never set

    // Current state (empty name before the first state is entered).
    const AnimatorStateInfo& currentState() const { return info_; }
    bool isInState(std::string_view name) const { return current_ >= 0 && info_.name == name; }
    // Leaves the current state and enters `name` at time 0.
    bool play(std::string_view name);

    void onStart() override;
    void onUpdate() override;

private:
    struct Transition {
        int to;
        std::string trigger;
    };
    struct StateDef {
        AnimatorStateInfo info;
        std::vector<Transition> transitions;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };

    bool attachBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> b);
    int find(std::string_view name) const;
    void enter(int index);
    void exitCurrent();
    template <class F>
    void notify(int index, F&& call);

    std::vector<StateDef> states_;
    std::unordered_map<std::string, bool> triggers_;
    std::unordered_map<std::string, float> floats_;
    int current_ = -1;
    float time_ = 0;
    AnimatorStateInfo info_;
};

}  // namespace eng
