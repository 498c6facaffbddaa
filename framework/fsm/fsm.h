// A plain finite state machine its owner ticks: an ordered list of states, each
// with enter, update and exit actions. States are shared objects so that an
// action may change state or empty the machine while it runs: the running
// state lives until its action returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VornUtils {

class FSM {
public:
    class IState {
    public:
        virtual ~IState() = default;
        virtual std::string Name() const = 0;
        virtual void OnEnter() = 0;
        virtual void OnUpdate() = 0;
        virtual void OnExit() = 0;
    };

    // Absent actions are skipped.
    class State : public IState {
    public:
        State(std::string name, std::function<void()> enter = {}, std::function<void()> update = {},
              std::function<void()> exit = {})
            : name(std::move(name)), onUpdate(std::move(update)), onEnter(std::move(enter)), onExit(std::move(exit)) {}
        std::string name;
        std::function<void()> onUpdate;
        std::function<void()> onEnter;
        std::function<void()> onExit;

        std::string Name() const override { return name; }
        void OnEnter() override { run(onEnter); }
        void OnUpdate() override { run(onUpdate); }
        void OnExit() override { run(onExit); }

    private:
        static void run(const std::function<void()>& action) {
            if (!action) return;
            auto copy = action;  // the action may reassign itself
            copy();
        }
    };

    using StatePtr = std::shared_ptr<IState>;

    std::vector<StatePtr> fsmList;
    bool debug = false;  // log every change
    StatePtr _currentState;
    StatePtr _preState;
    float duration = 0;  // seconds in the current state
    bool paused = false;

    explicit FSM(bool debug = false) : debug(debug) {}

    const StatePtr& currentState() const { return _currentState; }
    const StatePtr& preState() const { return _preState; }

    // The first state added becomes current without running its enter action.
    StatePtr AddState(std::string name, std::function<void()> enter = {}, std::function<void()> update = {},
                      std::function<void()> exit = {});
    void AddState(const StatePtr& state);
    void AddStates(const std::vector<std::shared_ptr<State>>& states);

    StatePtr GetState(const StatePtr& state) const;
    StatePtr GetState(std::string_view name) const;  // the first with that name
    bool CompareState(const StatePtr& state) const { return state && state == _currentState; }
    bool CompareState(std::string_view name) const { return _currentState && _currentState->Name() == name; }

    // Exit of the current state, then enter of the new one.
    void ChangeState(const StatePtr& state);
    void ChangeState(std::string_view name) { ChangeState(GetState(name)); }
    void ResetState() { ChangeState(_currentState); }
    // dt in seconds; -1 means the frame's game time; 0 does nothing.
    void Tick(float dt = -1);
    void RemoveAllState();

    // The text with its first character upper-cased (the rest kept).
    static std::string GetStringUpper(std::string_view text);

private:
    void runExit(const StatePtr& state);
    IState* exiting_ = nullptr;  // the state whose exit action is running
};

}  // namespace VornUtils
