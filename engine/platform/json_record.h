// Record <-> JSON text. A record lists its fields once, in order, after its definition:
//   CM_RECORD(SaveData, Level, Coin, prizeChipNum)
// and is written with eng::json::toText (compact, keys in that order, floats in their
// shortest 32-bit round-trip form) and read back with eng::json::fromText (never throws).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/json_text.h"

namespace eng::json {

// A JSON document whose floating numbers are 32-bit: parse() reads them with strtof, so a
// number comes back as exactly the float that was written (a double detour could round
// twice), and dump() writes the shortest float digits (0.1, not 0.10000000149011612).
using Value = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                   std::uint64_t, float>;

// Outcome of fromText. Fields named in warnings kept the value they had before.
struct Result {
    bool ok = false;
    std::string error;                  // why the text was rejected when !ok
    std::vector<std::string> warnings;  // one per field that had the wrong type
    explicit operator bool() const { return ok; }
};

// One (name, member pointer) pair of a record's field list.
template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
};
template <class R, class T>
constexpr Field<R, T> field(const char* name, T R::*member) {
    return {name, member};
}

// Deepest nesting of arrays and objects any reader takes. Deeper text is unreadable input:
// the walks over a document recurse, and a player can write a file nested 100,000 deep.
constexpr int kMaxDepth = 256;

// Whether text nests arrays and objects at most kMaxDepth deep (brackets inside strings
// do not count). On false, *where (when given) is the byte offset past the limit.
bool withinDepth(std::string_view text, std::size_t* where = nullptr);

// Parses a JSON object; anything else (malformed, empty, an array, nested deeper than
// kMaxDepth) gives nullopt and a message. Messages name the kind of fault and its byte
// offset, never the text read: stored text can hold a player's name or e-mail.
std::optional<Value> parseObject(std::string_view text, std::string& error);

// A member that parseObjectByMember could not take as it was: its key made printable (at
// most 64 bytes), why, and whether it was kept after all (with invalid UTF-8 replaced).
struct BadMember {
    std::string name;
    std::string reason;
    bool kept = false;
};

// Reads a JSON object member by member, so one bad value spoils only its own member: a
// key or value that does not parse (a number beyond range, nesting deeper than kMaxDepth)
// is left out and listed in bad, the others are kept (a repeated key: the last one). A
// value whose only fault is invalid UTF-8 is kept with those bytes replaced by U+FFFD,
// and listed too: a stray byte in a name must not cost the record that holds it. Only
// text that is not an object at all gives nullopt and a message.
std::optional<Value> parseObjectByMember(std::string_view text, std::string& error, std::vector<BadMember>& bad);

namespace detail {

// A record is a type with a field list found by argument-dependent lookup, as CM_RECORD
// declares it: cmRecordFields(const T*) -> std::tuple<Field<T, ...>...>.
template <class T>
concept Record = requires(const T* p) { cmRecordFields(p); };

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
const char* recordName() {
    if constexpr (requires(const T* p) { cmRecordName(p); })
        return cmRecordName(static_cast<const T*>(nullptr));
    else
        return "record";
}

void logWarnings(const char* record, const std::vector<std::string>& warnings);
void logError(const char* record, const std::string& error);
void warnNonFinite(const char* field);

template <class T>
void writeText(std::string& out, const T& v, const char* name);

template <class T>
void writeRecordText(std::string& out, const T& record) {
    out.push_back('{');
    bool first = true;
    auto one = [&](const auto& f) {
        if (!first) out.push_back(',');
        first = false;
        appendString(out, f.name);
        out.push_back(':');
        writeText(out, record.*(f.member), f.name);
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, cmRecordFields(static_cast<const T*>(nullptr)));
    out.push_back('}');
}

template <class T>
void writeText(std::string& out, const T& v, const char* name) {
    if constexpr (std::is_same_v<T, bool>) {
        out.append(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendString(out, v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(v)) warnNonFinite(name);  // JSON has no NaN/inf: written as null
        appendFloat(out, v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        appendInt(out, v);
    } else if constexpr (std::is_integral_v<T>) {
        appendUnsigned(out, v);
    } else if constexpr (std::is_enum_v<T>) {
        writeText(out, static_cast<std::underlying_type_t<T>>(v), name);
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& e : v) {
            if (!first) out.push_back(',');
            first = false;
            writeText(out, static_cast<const typename T::value_type&>(e), name);
        }
        out.push_back(']');
    } else if constexpr (Record<T>) {
        writeRecordText(out, v);
    } else {
        static_assert(sizeof(T) == 0, "record fields: int types, float, bool, std::string, enums, vectors, records");
    }
}

// Reads j into out when j has out's type and returns true; otherwise leaves out alone and
// returns false. Fields of nested records report their own mismatches into warnings.
template <class T>
bool readInto(const Value& j, T& out, const std::string& path, std::vector<std::string>& warnings);

template <class T>
void readRecord(const Value& obj, T& record, const std::string& prefix, std::vector<std::string>& warnings) {
    auto one = [&](const auto& f) {
        auto it = obj.find(f.name);
        if (it == obj.end()) return;
        const std::string path = prefix + f.name;
        if (!readInto(*it, record.*(f.member), path, warnings))
            warnings.push_back("field '" + path + "' has the wrong type (found " + std::string(it->type_name()) +
                               ", or out of range), kept its value");
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, cmRecordFields(static_cast<const T*>(nullptr)));
}

template <class I>
bool readInteger(const Value& j, I& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (!std::in_range<I>(u)) return false;
        out = static_cast<I>(u);
    } else {
        auto s = j.get<std::int64_t>();
        if (!std::in_range<I>(s)) return false;
        out = static_cast<I>(s);
    }
    return true;
}

template <class T>
bool readInto(const Value& j, T& out, const std::string& path, std::vector<std::string>& warnings) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return false;  // an integer is a fine float
        out = j.get<float>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(j, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!readInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IsVector<T>::value) {
        // All or nothing: one bad element keeps the whole vector.
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (const Value& e : j) {
            typename T::value_type item{};
            if (!readInto(e, item, path + "[" + std::to_string(items.size()) + "]", warnings)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        readRecord(j, out, path + ".", warnings);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "record fields: int types, float, bool, std::string, enums, vectors, records");
    }
}

}  // namespace detail

// Compact JSON text of the record ({"a":1,"b":[1,2]}), keys in field order.
template <detail::Record T>
std::string toText(const T& record) {
    std::string out;
    detail::writeRecordText(out, record);
    return out;
}

// Reads an object into record: fields named in it are overwritten, fields it lacks
// and keys that name no field are left alone, a field of the wrong type keeps its
// value and is reported. Pass a default-constructed record to get defaults for the rest.
template <detail::Record T>
Result fromValue(const Value& object, T& record) {
    Result r;
    if (!object.is_object()) {
        r.error = std::string("expected a JSON object, found ") + object.type_name();
        detail::logError(detail::recordName<T>(), r.error);
        return r;
    }
    detail::readRecord(object, record, "", r.warnings);
    r.ok = true;
    detail::logWarnings(detail::recordName<T>(), r.warnings);
    return r;
}

// The same from text. Malformed text leaves record untouched and returns the parser's message.
template <detail::Record T>
Result fromText(std::string_view text, T& record) {
    Result r;
    std::optional<Value> object = parseObject(text, r.error);
    if (!object) {
        detail::logError(detail::recordName<T>(), r.error);
        return r;
    }
    return fromValue(*object, record);
}

}  // namespace eng::json

// CM_RECORD(Type, field1, field2, ...) — the field list of Type, at the namespace of Type
// (for a nested type, the namespace of its outermost class). Up to 256 fields.
#define CM_RECORD(Type, ...)                                                                             \
    inline auto cmRecordFields(const Type*) {                                                            \
        return std::make_tuple(CM_JSON_DETAIL_FOR_EACH(CM_JSON_DETAIL_FIELD, Type, __VA_ARGS__));        \
    }                                                                                                    \
    inline const char* cmRecordName(const Type*) { return #Type; }

#define CM_JSON_DETAIL_FIELD(Type, name) ::eng::json::field(#name, &Type::name)

// Comma-separated macro(Type, x) for each x, by re-scanning recursion (C++20 __VA_OPT__).
#define CM_JSON_DETAIL_PARENS ()
#define CM_JSON_DETAIL_EXPAND(...) CM_JSON_DETAIL_X4(CM_JSON_DETAIL_X4(CM_JSON_DETAIL_X4(CM_JSON_DETAIL_X4(__VA_ARGS__))))
#define CM_JSON_DETAIL_X4(...) CM_JSON_DETAIL_X3(CM_JSON_DETAIL_X3(CM_JSON_DETAIL_X3(CM_JSON_DETAIL_X3(__VA_ARGS__))))
#define CM_JSON_DETAIL_X3(...) CM_JSON_DETAIL_X2(CM_JSON_DETAIL_X2(CM_JSON_DETAIL_X2(CM_JSON_DETAIL_X2(__VA_ARGS__))))
#define CM_JSON_DETAIL_X2(...) CM_JSON_DETAIL_X1(CM_JSON_DETAIL_X1(CM_JSON_DETAIL_X1(CM_JSON_DETAIL_X1(__VA_ARGS__))))
#define CM_JSON_DETAIL_X1(...) __VA_ARGS__
#define CM_JSON_DETAIL_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(CM_JSON_DETAIL_EXPAND(CM_JSON_DETAIL_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define CM_JSON_DETAIL_FOR_EACH_STEP(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(, CM_JSON_DETAIL_FOR_EACH_AGAIN CM_JSON_DETAIL_PARENS(macro, Type, __VA_ARGS__))
#define CM_JSON_DETAIL_FOR_EACH_AGAIN() CM_JSON_DETAIL_FOR_EACH_STEP
