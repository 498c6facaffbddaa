// The argument list of one dispatch: the parameter types in order (the signature)
// and a pointer to each value. Dispatch checks the signature against the
// listeners' before any of them runs, so the casts in Get are safe.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace VornEvents {

// Parameter types of a listener or of a dispatch, in order, without cv/ref.
using Signature = std::vector<std::type_index>;

// Most listeners take at most this many parameters; the bus refuses more.
inline constexpr std::size_t kMaxEventArguments = 5;

template <class... A>
const Signature& SignatureOf() {
    static const Signature s{std::type_index(typeid(std::remove_cvref_t<A>))...};
    return s;
}

// "(int, eng::Vec3)": readable type names for error messages.
std::string DescribeSignature(const Signature& signature);

// Raised to the dispatcher when the arguments do not fit the event's listeners.
class EventArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Non-owning view; lives only for the duration of one dispatch call.
class EventArgs {
public:
    EventArgs() : m_types(&SignatureOf<>()) {}
    EventArgs(const Signature& types, const void* const* values) : m_types(&types), m_values(values) {}

    std::size_t Count() const { return m_types->size(); }
    const Signature& Types() const { return *m_types; }
    const void* Raw(std::size_t i) const { return m_values[i]; }

    // Checked access for untyped listeners.
    template <class T>
    const T& Get(std::size_t i) const {
        if (i >= Count() || (*m_types)[i] != std::type_index(typeid(T))) {
            throw EventArgumentError("EventArgs: argument " + std::to_string(i) + " is not of the requested type");
        }
        return *static_cast<const T*>(m_values[i]);
    }

private:
    const Signature* m_types;
    const void* const* m_values = nullptr;
};

// An owning argument list for EventTarget::Dispatcher. Not movable: the view
// points into it.
template <class... A>
class ArgPack {
public:
    template <class... U>
    explicit ArgPack(U&&... values) : m_values(std::forward<U>(values)...) {
        std::apply([this](const A&... v) { m_pointers = {static_cast<const void*>(&v)...}; }, m_values);
    }
    ArgPack(const ArgPack&) = delete;
    ArgPack& operator=(const ArgPack&) = delete;

    EventArgs View() const { return EventArgs(SignatureOf<A...>(), m_pointers.data()); }
    operator EventArgs() const { return View(); }

private:
    std::tuple<A...> m_values;
    std::array<const void*, sizeof...(A)> m_pointers{};
};

template <class... A>
ArgPack<std::decay_t<A>...> MakeArgs(A&&... values) {
    return ArgPack<std::decay_t<A>...>(std::forward<A>(values)...);
}

}  // namespace VornEvents
