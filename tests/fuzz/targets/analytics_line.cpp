/*
 * Builds an analytics event from the input, formats it as a log line and parses that line again to
 * compare the fields. Sequence number and time are fixed, so only the names and the parameter
 * vary. Text is compared only when it is valid UTF-8, since other bytes cannot be expected back
 * unchanged.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/json_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"
#include "services/analytics/analytics_file_sink.h"

namespace cmfuzz {

// Event name, parameter name and parameter text, split at NUL bytes; without a
// third part the parameter is a number.
int analyticsLine(const std::uint8_t* data, std::size_t size) {
    using VornNative::Analytics::AnalyticsFileSink;
    using VornNative::Analytics::EventParam;
    std::string_view rest = text(data, size);
    auto next = [&rest]() {
        const std::size_t cut = rest.find('\0');
        std::string part(rest.substr(0, cut));
        // After the last part the rest is empty, so a further call would give an empty string.
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        return part;
    };
    const std::string name = next();
    std::optional<EventParam> param;
    if (!rest.empty()) {
        EventParam p;
        p.name = next();
        // Derived from the input size to vary the number: three bytes, "a", NUL, "b", give -23757.
        // The cast comes first, so the product is signed.
        if (rest.empty()) p.value = static_cast<long long>(size) * -7919;
        else p.value = next();
        param = std::move(p);
    }
    const std::string line = AnalyticsFileSink::FormatLine(42, 1798128271409, name, param);

    // One line of JSON that reads back as the event.
    CM_FUZZ_CHECK(line.find('\n') == std::string::npos);
    // With exceptions off, bad JSON gives a discarded value, which the object check below catches.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    CM_FUZZ_CHECK(j.is_object());
    // A failure handler may return, so the lookups below need this exit.
    if (!j.is_object()) return 0;
    CM_FUZZ_CHECK(j.value("seq", 0LL) == 42);
    CM_FUZZ_CHECK(j.value("time", 0LL) == 1798128271409);
    const auto key = j.find("key");
    const auto params = j.find("params");
    CM_FUZZ_CHECK(key != j.end() && key->is_string());
    CM_FUZZ_CHECK(params != j.end() && params->is_object());
    if (key == j.end() || params == j.end() || !params->is_object()) return 0;
    if (eng::json::isValidUtf8(name)) CM_FUZZ_CHECK(*key == name);
    CM_FUZZ_CHECK(params->size() == (param ? 1u : 0u));
    if (param && eng::json::isValidUtf8(param->name)) {
        const auto v = params->find(param->name);
        CM_FUZZ_CHECK(v != params->end());
        if (v == params->end()) return 0;
        if (const auto* n = std::get_if<long long>(&param->value)) CM_FUZZ_CHECK(*v == *n);
        else if (eng::json::isValidUtf8(std::get<std::string>(param->value)))
            CM_FUZZ_CHECK(*v == std::get<std::string>(param->value));
    }
    return 0;
}

}  // namespace cmfuzz
