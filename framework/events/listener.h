// A listener: a callable bound to an owner object and one handler of it. Two
// listeners are equal when owner and handler are equal, so a remove call can
// build a fresh listener from the same (owner, handler) and match the one that
// was registered.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "framework/events/event_args.h"

namespace VornEvents {

// Identity of a handler: a member-function pointer, a function pointer or a
// name chosen by the caller (for lambdas). The kind keeps pointers of different
// types apart even when their bits agree.
class HandlerId {
public:
    HandlerId() = default;

    template <class Fn>
        requires(std::is_member_function_pointer_v<Fn> || std::is_pointer_v<Fn>)
    static HandlerId Of(Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(Raw), "handler pointer too large for HandlerId");
        HandlerId id;
        id.m_kind = std::type_index(typeid(Fn));
        std::memcpy(id.m_raw.data(), &fn, sizeof(Fn));
        return id;
    }

    static HandlerId Named(std::string_view key) {
        HandlerId id;
        id.m_kind = std::type_index(typeid(HandlerId));
        id.m_name = std::string(key);
        return id;
    }

    bool operator==(const HandlerId& o) const {
        return m_kind == o.m_kind && m_raw == o.m_raw && m_name == o.m_name;
    }

private:
    using Raw = std::array<unsigned char, 16>;
    std::type_index m_kind = std::type_index(typeid(void));
    Raw m_raw{};
    std::string m_name;
};

namespace detail {

template <class F>
struct HandlerTraits;

template <class R, class C, class... P>
struct HandlerTraits<R (C::*)(P...)> {
    using Class = C;
    using Params = std::tuple<P...>;
};
template <class R, class C, class... P>
struct HandlerTraits<R (C::*)(P...) const> : HandlerTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct HandlerTraits<R (C::*)(P...) noexcept> : HandlerTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct HandlerTraits<R (C::*)(P...) const noexcept> : HandlerTraits<R (C::*)(P...)> {};
template <class R, class... P>
struct HandlerTraits<R (*)(P...)> {
    using Class = void;
    using Params = std::tuple<P...>;
};
template <class R, class... P>
struct HandlerTraits<R (*)(P...) noexcept> : HandlerTraits<R (*)(P...)> {};

template <class T>
inline constexpr bool kPassableParam = !std::is_lvalue_reference_v<T> || std::is_const_v<std::remove_reference_t<T>>;

template <class... P, class F, std::size_t... I>
void InvokeWith(const F& fn, const EventArgs& args, std::index_sequence<I...>) {
    fn(*static_cast<const std::remove_cvref_t<P>*>(args.Raw(I))...);
}

// Explicit type arguments at the call site must agree with the handler.
template <class Explicit, class Params>
struct AgreesWith : std::false_type {};
template <class... P>
struct AgreesWith<std::tuple<>, std::tuple<P...>> : std::true_type {};
template <class... A, class... P>
    requires(sizeof...(A) > 0)
struct AgreesWith<std::tuple<A...>, std::tuple<P...>>
    : std::bool_constant<(sizeof...(A) == sizeof...(P)) &&
                         std::is_same_v<std::tuple<std::remove_cvref_t<A>...>, std::tuple<std::remove_cvref_t<P>...>>> {
};

}  // namespace detail

class Listener {
public:
    using Invoker = std::function<void(const EventArgs&)>;

    Listener() = default;
    Listener(const void* owner, HandlerId handler, Signature signature, Invoker invoke)
        : m_owner(owner), m_handler(std::move(handler)), m_signature(std::move(signature)), m_invoke(std::move(invoke)) {}

    // A callable with parameters (const A&...) under an owner and a key of its own.
    template <class... A, class F>
    static Listener Make(const void* owner, HandlerId handler, F&& fn) {
        static_assert(sizeof...(A) <= kMaxEventArguments, "a listener takes at most five parameters");
        static_assert(std::is_invocable_v<std::decay_t<F>&, const std::remove_cvref_t<A>&...>,
                      "the callable does not accept the listed parameter types");
        return Listener(owner, std::move(handler), SignatureOf<A...>(),
                        [f = std::forward<F>(fn)](const EventArgs& args) {
                            detail::InvokeWith<A...>(f, args, std::index_sequence_for<A...>{});
                        });
    }

    // Member function of owner (owner must derive from the handler's class).
    template <class O, class Pmf>
        requires std::is_member_function_pointer_v<Pmf>
    static Listener Member(O* owner, Pmf handler) {
        using Traits = detail::HandlerTraits<Pmf>;
        static_assert(std::is_base_of_v<typename Traits::Class, std::remove_cv_t<O>>,
                      "the owner is not of the handler's class");
        return MakeFromTuple(owner, HandlerId::Of(handler), handler, static_cast<typename Traits::Params*>(nullptr));
    }

    // Free or static function; it has no owner.
    template <class Fn>
        requires(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>)
    static Listener Function(Fn handler) {
        using Traits = detail::HandlerTraits<Fn>;
        return MakeFromTuple(static_cast<void*>(nullptr), HandlerId::Of(handler), handler,
                             static_cast<typename Traits::Params*>(nullptr));
    }

    // Owner and handler only: enough to find a registered listener for removal.
    static Listener Key(const void* owner, HandlerId handler) { return Listener(owner, std::move(handler), {}, {}); }

    const void* Owner() const { return m_owner; }
    const HandlerId& Handler() const { return m_handler; }
    const Signature& GetSignature() const { return m_signature; }
    bool IsCallable() const { return static_cast<bool>(m_invoke); }
    void Invoke(const EventArgs& args) const { m_invoke(args); }

    bool operator==(const Listener& o) const { return m_owner == o.m_owner && m_handler == o.m_handler; }

private:
    template <class O, class H, class... P>
    static Listener MakeFromTuple(O* owner, HandlerId id, H handler, std::tuple<P...>*) {
        static_assert(sizeof...(P) <= kMaxEventArguments, "a listener takes at most five parameters");
        static_assert((detail::kPassableParam<P> && ...),
                      "listener parameters must be taken by value or by const reference");
        if constexpr (std::is_member_function_pointer_v<H>) {
            return Listener(owner, std::move(id), SignatureOf<P...>(), [owner, handler](const EventArgs& args) {
                detail::InvokeWith<P...>([&](const auto&... v) { (owner->*handler)(v...); }, args,
                                         std::index_sequence_for<P...>{});
            });
        } else {
            return Listener(nullptr, std::move(id), SignatureOf<P...>(), [handler](const EventArgs& args) {
                detail::InvokeWith<P...>(handler, args, std::index_sequence_for<P...>{});
            });
        }
    }

    const void* m_owner = nullptr;
    HandlerId m_handler;
    Signature m_signature;
    Invoker m_invoke;
};

}  // namespace VornEvents
