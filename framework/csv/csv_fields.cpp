/*
 * Converts CSV cell text to numbers, booleans and lists, and such values back to text. Scalar
 * numbers and the pieces of numeric lists share one strict parser, which reports failure through
 * its return value and leaves the target untouched; the scalar functions pass that result on,
 * while the list functions turn it into a zero. No state is kept between calls.
 */
#include "framework/csv/csv_fields.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>

namespace VornUtils::EasyCSV {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first. The
// plus stays when another sign follows: "+5" becomes "5" and reads, while "+-5" is passed on whole
// and refused.
std::string_view NumberText(std::string_view s) {
    s = Trim(s);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Reads the whole text or fails; out is written only on success, so a caller's default survives a
// bad cell.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const std::string_view s = NumberText(text);
    if (s.empty()) return false;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
        // from_chars also reads "inf" and "nan"; both are refused here.
        if (r.ec == std::errc() && !std::isfinite(value)) return false;
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    }
    // The end pointer must reach the end of the text, so "12abc" fails, as does "3.5" for an int,
    // although a leading number was read. A value too large for T sets ec and fails too.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

// Each piece yields one element, so later elements keep their positions: "1,,x" gives 1, 0, 0.
// Empty text gives a single 0, not an empty list.
template <class T>
std::vector<T> ParseNumberArray(std::string_view text) {
    std::vector<T> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        T value{};
        // For the last piece comma is npos, and the very large length that results is cut by
        // substr to the end of the text.
        if (!ParseNumber(text.substr(start, comma - start), value)) value = T{};
        out.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// An empty list gives empty text. FillFromRow skips empty cells, so such a list leaves the field
// at its default when read back.
template <class T>
std::string JoinWithCommas(const std::vector<T>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out.push_back(',');
        out += FormatValue(values[i]);
    }
    return out;
}

}  // namespace

std::string_view TypeWord(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::IntArray: return "int[]";
        case FieldKind::FloatArray: return "float[]";
        case FieldKind::StringArray: return "string[]";
        case FieldKind::Other: break;
    }
    return {};
}

std::string ShortTypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && out ? std::string(out.get()) : std::string(type.name());
    // Drop namespaces and enclosing classes, but not inside template arguments.
    const std::size_t angle = name.find('<');
    // Searching backwards from the '<' finds the last qualifier before the arguments:
    // "game::Box<a::B>" becomes "Box<a::B>". With no '<', angle is npos and the whole name is
    // searched.
    const std::size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

bool ParseInt(std::string_view text, std::int32_t& out) { return ParseNumber(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseNumber(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseNumber(text, out); }

bool ParseBool(std::string_view text, bool& out) {
    const std::string_view s = Trim(text);
    // Only the cell's letters are lowered, so word must be given in lower case. The folding is
    // ASCII only and does not depend on the locale.
    auto equalsNoCase = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (s == "1" || equalsNoCase("true")) {
        out = true;
        return true;
    }
    if (s == "0" || equalsNoCase("false")) {
        out = false;
        return true;
    }
    return false;
}

std::vector<std::int32_t> ParseIntArray(std::string_view text) { return ParseNumberArray<std::int32_t>(text); }
std::vector<float> ParseFloatArray(std::string_view text) { return ParseNumberArray<float>(text); }

// Pieces are kept exactly as written, without trimming: "a, b" gives "a" and " b". Empty text
// gives one empty string.
std::vector<std::string> ParseStringArray(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string FormatValue(std::int32_t v) { return fmt::format("{}", v); }
// "{}" writes the shortest digits that read back as the same float, so 0.1f becomes "0.1".
std::string FormatValue(float v) { return fmt::format("{}", v); }
std::string FormatValue(double v) { return fmt::format("{}", v); }
std::string FormatValue(bool v) { return v ? "true" : "false"; }
std::string FormatValue(const std::vector<std::int32_t>& v) { return JoinWithCommas(v); }
std::string FormatValue(const std::vector<float>& v) { return JoinWithCommas(v); }
std::string FormatValue(const std::vector<std::string>& v) { return JoinWithCommas(v); }

}  // namespace VornUtils::EasyCSV
