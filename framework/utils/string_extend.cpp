/*
 * Changes ASCII case and splits text on one or two levels of separator. SplitTwice runs the
 * view-based split over the whole text, then over each non-empty piece, and copies the final parts
 * into strings, so its result does not depend on the input staying alive.
 */
#include "framework/utils/string_extend.h"

namespace VornUtils::StringExtend {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<std::string_view> split(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> parts;
    // An empty separator would be found at the same position forever, so the text is returned as
    // one part.
    if (sep.empty()) {
        parts.push_back(s);
        return parts;
    }
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        if (at == std::string_view::npos) break;
        parts.push_back(s.substr(from, at - from));
        from = at + sep.size();
    }
    parts.push_back(s.substr(from));
    return parts;
}

}  // namespace

std::string ToFirstCharUpper(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? upper(out[i]) : lower(out[i]);
    return out;
}

std::vector<std::vector<std::string>> SplitTwice(std::string_view s, std::string_view split1,
                                                 std::string_view split2) {
    std::vector<std::vector<std::string>> result;
    for (std::string_view piece : split(s, split1)) {
        // With ";" and ",", "1,2;;3," becomes {"1", "2"} and {"3", ""}: the empty row goes, the
        // empty element stays.
        if (piece.empty()) continue;
        std::vector<std::string> inner;
        for (std::string_view part : split(piece, split2)) inner.emplace_back(part);
        result.push_back(std::move(inner));
    }
    return result;
}

}  // namespace VornUtils::StringExtend
