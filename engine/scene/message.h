// Messages by name: a component registers handlers under names; sending a name
// to an object calls the handler of that name on each of its active and enabled
// components, in component order. A name nobody handles is no error.
//
//   struct Runner : eng::Component, eng::MessageReceiver {
//       void onCreate() override { onMessage("OnRunEnter", [this] { ... }); }
//   };
//   eng::sendMessage(go, "OnRunEnter");
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class GameObject;

// Mixed into a Component next to the Component base.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;

    // Registers (or replaces) the handler for name.
    void onMessage(std::string name, std::function<void()> handler);
    void removeMessage(std::string_view name);
    bool handlesMessage(std::string_view name) const;

    // Calls the handler for name if there is one; used by sendMessage.
    bool receiveMessage(std::string_view name);

private:
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
};

// Returns how many handlers ran. A handler that throws is logged with its
// component and abandons that call only; the rest still run.
int sendMessage(GameObject* target, std::string_view name);

}  // namespace eng
