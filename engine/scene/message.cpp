/*
 * Stores handlers by name in a small list and delivers a name to the components of one object.
 * sendMessage first gathers the components that are receivers, then checks each again just before
 * its call, since an earlier handler may have changed it.
 */
#include "engine/scene/message.h"

#include <algorithm>

#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"

namespace eng {

void MessageReceiver::onMessage(std::string name, std::function<void()> handler) {
    // Replacing in place keeps names unique, so the first match in receiveMessage is the only one.
    for (auto& [n, h] : handlers_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void MessageReceiver::removeMessage(std::string_view name) {
    std::erase_if(handlers_, [&](const auto& e) { return e.first == name; });
}

bool MessageReceiver::handlesMessage(std::string_view name) const {
    // A name registered with an empty function counts as unhandled.
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == name && e.second; });
}

bool MessageReceiver::receiveMessage(std::string_view name) {
    for (auto& [n, h] : handlers_)
        if (n == name && h) {
            auto handler = h;  // the handler may replace or remove itself
            handler();
            return true;
        }
    return false;
}

int sendMessage(GameObject* target, std::string_view name) {
    if (!target || target->isDestroying()) return 0;
    // A handler may add or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (dynamic_cast<MessageReceiver*>(c.get())) receivers.emplace_back(c.get());
    int called = 0;
    for (auto& ref : receivers) {
        Component* c = ref.get();
        // The handle reads as null if an earlier handler got this component freed.
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<MessageReceiver*>(c);
        if (!receiver->handlesMessage(name)) continue;
        // A string_view need not end in a null character, so the text for c_str() is built as a
        // string.
        std::string what = "message " + std::string(name);
        Runtime::guarded(c, what.c_str(), [&] { receiver->receiveMessage(name); });
        // Counts a handler that threw as well, because guarded has already caught the exception.
        ++called;
    }
    return called;
}

}  // namespace eng
