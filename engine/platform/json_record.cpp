/*
 * Parses JSON text into a Value and does the logging for the record templates in the header.
 * parseObject() turns the library's parse exceptions into nullopt and a message, so callers need
 * no try block.
 */
#include "engine/platform/json_record.h"

#include "engine/base/log.h"

namespace eng::json {

std::optional<Value> parseObject(std::string_view text, std::string& error) {
    // Caught before the parser runs, so blank text gets a short message of its own.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "empty text";
        return std::nullopt;
    }
    try {
        Value v = Value::parse(text.begin(), text.end());
        // Valid JSON such as [1] or 5 gets this far but is refused, because record fields are
        // looked up by key.
        if (!v.is_object()) {
            error = std::string("expected a JSON object, found ") + v.type_name();
            return std::nullopt;
        }
        return v;
    } catch (const Value::exception& e) {
        // parse_error (syntax) and out_of_range (a number beyond float) both land here.
        error = e.what();
        return std::nullopt;
    }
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
