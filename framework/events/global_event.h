// The process-wide event bus: a static facade over one EventTarget. Components
// register when they become active and remove the very same (name, owner,
// handler) when they become inactive:
//
//   GlobalEvent::Addlistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, &GameRoot::DetecitonGameWin);
//   GlobalEvent::Removelistener<PoolType>(GlobalEvents::NEWBLOCKSHOW, this, &GameRoot::DetecitonGameWin);
//   GlobalEvent::Dispatcher(GlobalEvents::NEWBLOCKSHOW, PoolType::Level_4);
//
// The explicit type arguments are optional when registering (they are checked
// against the handler). When dispatching they fix the argument types; without
// them the argument types are the deduced ones, so a literal 5 raised to a
// float listener is an EventArgumentError, not a conversion.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/events/event_args.h"
#include "framework/events/event_target.h"
#include "framework/events/listener.h"

namespace VornEvents {

class GlobalEvent {
public:
    // Listener shapes: GlobalDelegate<> takes nothing, GlobalDelegate<A, B> two arguments.
    template <class... A>
    using GlobalDelegate = std::function<void(A...)>;

    // The registry, created on first use.
    static EventTarget& Target() { return *TargetPtr(); }
    static void Target(std::shared_ptr<EventTarget> target);

    // owner->handler(args...) for a member function of the owner.
    template <class... A, class O, class Pmf>
        requires std::is_member_function_pointer_v<Pmf>
    static void Addlistener(std::string_view name, O* owner, Pmf handler) {
        CheckExplicit<Pmf, A...>();
        Target().Listen(name, Listener::Member(owner, handler));
    }
    template <class... A, class O, class Pmf>
        requires std::is_member_function_pointer_v<Pmf>
    static void Removelistener(std::string_view name, O* owner, Pmf handler) {
        CheckExplicit<Pmf, A...>();
        Target().Remove(name, Listener::Key(owner, HandlerId::Of(handler)));
    }

    // A free or static function; it has no owner.
    template <class... A, class Fn>
        requires(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>)
    static void Addlistener(std::string_view name, Fn handler) {
        CheckExplicit<Fn, A...>();
        Target().Listen(name, Listener::Function(handler));
    }
    template <class... A, class Fn>
        requires(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>)
    static void Removelistener(std::string_view name, Fn handler) {
        Target().Remove(name, Listener::Key(nullptr, HandlerId::Of(handler)));
    }

    // Any callable taking (const A&...), identified by (owner, key). The types
    // must be spelled out: Addlistener<int, int>(name, this, "onPieces", fn).
    template <class... A, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    static void Addlistener(std::string_view name, const void* owner, std::string_view key, F&& fn) {
        Target().Listen(name, Listener::Make<A...>(owner, HandlerId::Named(key), std::forward<F>(fn)));
    }
    template <class... A>
    static void Removelistener(std::string_view name, const void* owner, std::string_view key) {
        Target().Remove(name, Listener::Key(owner, HandlerId::Named(key)));
    }

    // Raises the event with the given arguments (types as written or deduced).
    template <class... A>
    static void Dispatcher(std::string_view name, const A&... args) {
        DispatchAs<std::decay_t<A>...>(name, args...);
    }

    static void Listen(std::string_view name, Listener listener) { Target().Listen(name, std::move(listener)); }
    static void Remove(std::string_view name, const Listener& listener) { Target().Remove(name, listener); }
    static void RemoveTarget(const void* owner) { Target().RemoveTarget(owner); }
    static void RemoveAll() { Target().RemoveAll(); }
    // Empties and releases the registry; a later use starts a fresh one.
    static void Dispose();

private:
    static const std::shared_ptr<EventTarget>& TargetPtr();

    template <class H, class... A>
    static constexpr void CheckExplicit() {
        static_assert(detail::AgreesWith<std::tuple<A...>, typename detail::HandlerTraits<H>::Params>::value,
                      "the listed parameter types differ from the handler's");
    }

    template <class... D>
    static void DispatchAs(std::string_view name, const D&... values) {
        static_assert(sizeof...(D) <= kMaxEventArguments, "an event carries at most five arguments");
        const void* pointers[] = {static_cast<const void*>(&values)..., nullptr};
        // Keep the registry alive even if a listener replaces or disposes it.
        const std::shared_ptr<EventTarget> target = TargetPtr();
        target->Dispatcher(name, EventArgs(SignatureOf<D...>(), pointers));
    }
};

}  // namespace VornEvents
