#include "engine/platform/json_record.h"

#include "engine/base/log.h"

#include <fmt/format.h>
#include <unordered_map>

namespace eng::json {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view t, std::size_t i) {
    while (i < t.size() && isSpace(t[i])) ++i;
    return i;
}

// Index just past the string literal that opens at t[i], or kNone when it never closes.
std::size_t stringEnd(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return kNone;
}

// Index just past the value that starts at t[i]: a string, a bracketed array or object
// (brackets counted, not matched: the parser checks the inside), or a bare scalar.
std::size_t valueEnd(std::string_view t, std::size_t i) {
    if (i >= t.size()) return kNone;
    if (t[i] == '"') return stringEnd(t, i);
    if (t[i] == '[' || t[i] == '{') {
        std::size_t depth = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = stringEnd(t, i);
                if (i == kNone) return kNone;
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return kNone;
    }
    std::size_t j = i;
    while (j < t.size() && t[j] != ',' && t[j] != '}' && t[j] != ']' && !isSpace(t[j])) ++j;
    return j == i ? kNone : j;
}

// The parser's message without its "last read: '...'" excerpt of the text.
std::string describe(const nlohmann::detail::exception& e, std::size_t offset) {
    if (const auto* pe = dynamic_cast<const nlohmann::detail::parse_error*>(&e)) {
        std::string_view what = pe->what();
        std::size_t from = what.find(": ");
        from = from == kNone ? 0 : from + 2;
        const std::size_t to = what.find("; last read", from);
        std::string_view kind = what.substr(from, to == kNone ? kNone : to - from);
        if (kind.size() > 120) kind = kind.substr(0, 120);
        return fmt::format("{} at byte {}", kind, offset);
    }
    if (e.id == 406) return fmt::format("a number beyond the float range near byte {}", offset);
    return fmt::format("unreadable JSON (error {}) near byte {}", e.id, offset);
}

// Sets object[key] = v in constant time: index maps the object's keys to their places
// (ordered_map itself finds a key by a linear search). A repeated key keeps its place
// and takes the last value, as the library's own reader does.
Value* setMember(Value& object, std::unordered_map<std::string, std::size_t>& index, std::string key, Value v) {
    auto& members = object.get_ref<Value::object_t&>();
    auto [it, fresh] = index.try_emplace(key, members.size());
    if (!fresh) {
        auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(it->second));
        member.second = std::move(v);
        return &member.second;
    }
    members.Value::object_t::Container::emplace_back(std::move(key), std::move(v));
    return &members.back().second;
}

// Builds a document from the parser's events. The library's own builder finds each key
// by a linear search of its object, so a text of 100,000 keys takes minutes; here every
// open object has a hash index of its keys (a repeated key: the last value wins).
class DocumentBuilder final : public nlohmann::json_sax<Value> {
public:
    explicit DocumentBuilder(std::size_t offset) : offset_(offset) {}

    Value root;
    std::string error;

    bool null() override { return add(Value(nullptr)) != nullptr; }
    bool boolean(bool v) override { return add(Value(v)) != nullptr; }
    bool number_integer(number_integer_t v) override { return add(Value(v)) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return add(Value(v)) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return add(Value(v)) != nullptr; }
    bool string(string_t& v) override { return add(Value(std::move(v))) != nullptr; }
    bool binary(binary_t&) override { return false; }  // JSON text has none
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error = describe(e, offset_ + (position > 0 ? position - 1 : 0));
        return false;
    }

private:
    struct Open {
        Value* value;
        std::unordered_map<std::string, std::size_t> keys;  // objects only
        std::string key;
    };

    Value* add(Value v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Open& top = open_.back();
        if (top.value->is_array()) {
            top.value->get_ref<Value::array_t&>().push_back(std::move(v));
            return &top.value->get_ref<Value::array_t&>().back();
        }
        return setMember(*top.value, top.keys, std::move(top.key), std::move(v));
    }
    bool open(Value container) {
        // A container's address stays put while it is open: only the innermost grows.
        open_.push_back({add(std::move(container)), {}, {}});
        return open_.size() <= static_cast<std::size_t>(kMaxDepth);
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::size_t offset_;
    std::vector<Open> open_;
};

// One value on its own; offset places it in the whole text for messages.
bool parseOne(std::string_view text, std::size_t offset, Value& out, std::string& error) {
    std::size_t where = 0;
    if (!withinDepth(text, &where)) {
        error = fmt::format("nested deeper than {} levels at byte {}", kMaxDepth, offset + where);
        return false;
    }
    // The parser takes a NUL byte for the end of the text and ignores what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = fmt::format("a NUL byte at byte {}", offset + nul);
        return false;
    }
    DocumentBuilder builder(offset);
    if (!Value::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.error.empty()) builder.error = fmt::format("unreadable JSON near byte {}", offset);
        error = std::move(builder.error);
        return false;
    }
    out = std::move(builder.root);
    return true;
}

// A key for the log: printable ASCII only, short.
std::string printable(std::string_view raw) {
    std::string out;
    for (char c : raw.substr(0, 64)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (raw.size() > 64) out += "...";
    return out;
}

}  // namespace

bool withinDepth(std::string_view text, std::size_t* where) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == kNone) return true;  // unterminated: the parser reports it
            --i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                if (where) *where = i;
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::optional<Value> parseObject(std::string_view text, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "empty text";
        return std::nullopt;
    }
    Value v;
    if (!parseOne(text, 0, v, error)) return std::nullopt;
    if (!v.is_object()) {
        error = std::string("expected a JSON object, found ") + v.type_name();
        return std::nullopt;
    }
    return v;
}

std::optional<Value> parseObjectByMember(std::string_view t, std::string& error, std::vector<BadMember>& bad) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::size_t i = t.starts_with(kBom) ? kBom.size() : 0;
    i = skipSpace(t, i);
    if (i >= t.size()) {
        error = "empty text";
        return std::nullopt;
    }
    if (t[i] != '{') {
        error = fmt::format("expected a JSON object at byte {}", i);
        return std::nullopt;
    }
    Value object = Value::object();
    std::unordered_map<std::string, std::size_t> index;
    i = skipSpace(t, i + 1);
    if (i < t.size() && t[i] == '}') {
        i = skipSpace(t, i + 1);
    } else {
        for (;;) {
            if (i >= t.size() || t[i] != '"') {
                error = fmt::format("expected a key at byte {}", i);
                return std::nullopt;
            }
            const std::size_t keyEnd = stringEnd(t, i);
            if (keyEnd == kNone) {
                error = fmt::format("a key that never ends at byte {}", i);
                return std::nullopt;
            }
            const std::size_t colon = skipSpace(t, keyEnd);
            if (colon >= t.size() || t[colon] != ':') {
                error = fmt::format("expected ':' at byte {}", colon);
                return std::nullopt;
            }
            const std::size_t valueStart = skipSpace(t, colon + 1);
            const std::size_t end = valueEnd(t, valueStart);
            if (end == kNone) {
                error = fmt::format("a value that never ends at byte {}", valueStart);
                return std::nullopt;
            }
            Value key;
            Value value;
            std::string reason;
            if (!parseOne(t.substr(i, keyEnd - i), i, key, reason)) {
                bad.push_back({printable(t.substr(i + 1, keyEnd - i - 2)), "its name: " + reason});
            } else if (!parseOne(t.substr(valueStart, end - valueStart), valueStart, value, reason)) {
                const std::string_view raw = t.substr(valueStart, end - valueStart);
                std::string unused;
                if (!isValidUtf8(raw) && parseOne(repairUtf8(raw), valueStart, value, unused)) {
                    bad.push_back({printable(key.get<std::string>()), "invalid UTF-8, replaced by U+FFFD", true});
                    setMember(object, index, key.get<std::string>(), std::move(value));
                } else {
                    bad.push_back({printable(key.get<std::string>()), reason});
                }
            } else {
                setMember(object, index, key.get<std::string>(), std::move(value));
            }
            i = skipSpace(t, end);
            if (i < t.size() && t[i] == ',') {
                i = skipSpace(t, i + 1);
                continue;
            }
            if (i < t.size() && t[i] == '}') {
                i = skipSpace(t, i + 1);
                break;
            }
            error = fmt::format("expected ',' or '}}' at byte {}", i);
            return std::nullopt;
        }
    }
    // NUL bytes after the object are what a file system can leave behind a crash.
    while (i < t.size() && (isSpace(t[i]) || t[i] == '\0')) ++i;
    if (i != t.size()) {
        error = fmt::format("text after the object at byte {}", i);
        return std::nullopt;
    }
    return object;
}

namespace detail {

void logWarnings(const char* record, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) log::warnf("json", "{}: {}", record, w);
}

void logError(const char* record, const std::string& error) {
    log::errorf("json", "{}: text not read: {}", record, error);
}

void warnNonFinite(const char* field) {
    log::warnf("json", "field '{}' is not a finite number; written as null", field);
}

}  // namespace detail
}  // namespace eng::json
