// A state machine component whose states are names. Its handlers are the
// messages "On" + Name + "Enter" / "Update" / "Exit" sent to its own object
// (state "run": "OnRunEnter", "OnRunUpdate", "OnRunExit"); components there
// register them with eng::MessageReceiver. A missing handler is no error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace VornUtils {

class BhvFSM : public eng::Component {
public:
    std::vector<std::string> stateList;  // no repeats
    bool debug = false;
    float duration = 0;  // seconds in the current state
    bool paused = false;

    const std::string& currentState() const { return _currentState; }
    const std::string& preState() const { return _preState; }

    // The first name added becomes current without an enter message.
    void AddState(std::string_view name);
    void AddStates(const std::vector<std::string>& names);
    // The name if it is in the list, else empty.
    std::string GetState(std::string_view name) const;
    bool CompareState(std::string_view name) const { return _currentState == name; }
    void ChangeState(std::string_view name);
    void ResetState() { ChangeState(std::string(_currentState)); }
    void RemoveAllState();

    static std::string GetStringUpper(std::string_view text);
    // "On" + Name + phase, the message a handler registers under.
    static std::string MessageName(std::string_view state, std::string_view phase);

    void onUpdate() override;

private:
    bool inList(std::string_view name) const;
    void send(const std::string& state, std::string_view phase);
    bool exiting(const std::string& state) const;
    void sendExit(const std::string& state);

    std::string _currentState;
    std::string _preState;
    std::vector<std::string> exiting_;  // states whose exit handlers are running
};

}  // namespace VornUtils
