// The registry behind the bus: event name -> listener set. A set is never
// changed in place; every change stores a new one, so a dispatch keeps
// walking the set it started with while listeners add or remove themselves.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/events/event_args.h"
#include "framework/events/listener.h"

namespace VornEvents {

class EventTarget {
public:
    using ListenerSet = std::vector<Listener>;
    using SetPtr = std::shared_ptr<const ListenerSet>;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ListenerMap = std::unordered_map<std::string, SetPtr, NameHash, std::equal_to<>>;

    // Appends the listener to the name's set. A listener equal to the whole set
    // is ignored; one of another signature is refused with an error log.
    void Listen(std::string_view name, Listener listener);
    // Drops the last listener equal to the given one; an emptied name goes.
    void Remove(std::string_view name, const Listener& listener);
    // Calls the name's listeners in registration order. Throws
    // EventArgumentError (before any call) when the arguments do not fit;
    // an exception from a listener stops the dispatch and propagates.
    void Dispatcher(std::string_view name, const EventArgs& args = EventArgs());
    // Removes every name whose most recently added listener belongs to owner.
    void RemoveTarget(const void* owner);
    void RemoveAll();
    // Empties the registry and frees its storage.
    void Dispose();

    const ListenerMap& ListenerDictionary() const { return m_listeners; }
    // The set stored under name right now, or null.
    SetPtr ListenersOf(std::string_view name) const;

private:
    ListenerMap m_listeners;
};

}  // namespace VornEvents
