/*
 * Stores listeners per event name in shared, immutable sets and calls them on dispatch. Listen and
 * Remove build a new set and swap the pointer, which leaves a running dispatch on the set it
 * holds. A stored set is never empty and its listeners share one signature, so the first listener
 * can speak for all of them.
 */
#include "framework/events/event_target.h"

#include <algorithm>

#include "engine/base/log.h"

namespace VornEvents {

void EventTarget::Listen(std::string_view name, Listener listener) {
    if (!listener.IsCallable()) {
        eng::log::errorf("EventTarget", "Listen: {} ignored a listener without a handler", name);
        return;
    }
    auto it = m_listeners.find(name);
    if (it == m_listeners.end()) {
        m_listeners.emplace(std::string(name), std::make_shared<const ListenerSet>(ListenerSet{std::move(listener)}));
        return;
    }
    const ListenerSet& current = *it->second;
    // Only a set of exactly this one listener blocks the repeat; in a larger set an equal listener
    // is added again and called once per entry.
    if (current.size() == 1 && current.front() == listener) return;
    if (current.front().GetSignature() != listener.GetSignature()) {
        eng::log::error("EventTarget", "Linsten: " + std::string(name) + " Error,You Must linsten Same Signed Function");
        return;
    }
    auto next = std::make_shared<ListenerSet>();
    next->reserve(current.size() + 1);
    *next = current;
    next->push_back(std::move(listener));
    it->second = std::move(next);
}

void EventTarget::Remove(std::string_view name, const Listener& listener) {
    auto it = m_listeners.find(name);
    if (it == m_listeners.end()) return;
    const ListenerSet& current = *it->second;
    // Searches from the back: removing A from {A, B, A} leaves {A, B}.
    auto hit = std::find(current.rbegin(), current.rend(), listener);
    if (hit == current.rend()) return;
    if (current.size() == 1) {
        m_listeners.erase(it);
        return;
    }
    auto next = std::make_shared<ListenerSet>();
    next->reserve(current.size() - 1);
    // The base of a reverse iterator lies one past its element, so one step back gives the forward
    // position of the hit.
    const auto skip = std::prev(hit.base());
    for (auto l = current.begin(); l != current.end(); ++l) {
        if (l != skip) next->push_back(*l);
    }
    it->second = std::move(next);
}

void EventTarget::Dispatcher(std::string_view name, const EventArgs& args) {
    auto it = m_listeners.find(name);
    if (it == m_listeners.end()) return;
    // Hold the set: listeners may replace or erase the entry while we walk it.
    const SetPtr set = it->second;
    const Signature& expected = set->front().GetSignature();
    // One comparison covers the whole set, and a mismatch throws before any listener has run.
    if (args.Types() != expected) {
        throw EventArgumentError("Dispatcher: event \"" + std::string(name) + "\" takes " +
                                 DescribeSignature(expected) + " but was raised with " +
                                 DescribeSignature(args.Types()));
    }
    for (const Listener& l : *set) l.Invoke(args);
}

void EventTarget::RemoveTarget(const void* owner) {
    // A matching entry goes as a whole, including listeners of other owners registered earlier
    // under that name.
    std::erase_if(m_listeners, [owner](const auto& entry) { return entry.second->back().Owner() == owner; });
}

void EventTarget::RemoveAll() { m_listeners.clear(); }

// Swapping with a temporary map releases the bucket storage, which clear() may keep.
void EventTarget::Dispose() { ListenerMap().swap(m_listeners); }

EventTarget::SetPtr EventTarget::ListenersOf(std::string_view name) const {
    auto it = m_listeners.find(name);
    return it == m_listeners.end() ? nullptr : it->second;
}

}  // namespace VornEvents
