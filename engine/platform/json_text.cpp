/*
 * Appends JSON tokens straight to a caller's string and checks or repairs UTF-8. The writers only
 * append, so commas, colons and brackets are left to the caller. Validation, repair and string
 * escaping share one decoder, so they agree on which bytes are malformed. ASCII bytes are handled
 * before the decoder is called, since it returns 0 for them too.
 */
#include "engine/platform/json_text.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace eng::json {
namespace {

// Length of the well-formed UTF-8 sequence at s[i] (RFC 3629: no overlongs, no
// surrogates, nothing past U+10FFFF), or 0.
size_t utf8SequenceAt(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    // Bounds for the second byte only; some lead bytes narrow them below, while later bytes take
    // the full 0x80 to 0xBF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // E0 80 80 would be an overlong NUL, and ED A0 80 the surrogate U+D800.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of s counts as malformed.
    if (i + len > s.size()) return 0;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi) return 0;
    for (size_t k = 2; k < len; ++k) {
        const auto ck = static_cast<unsigned char>(s[i + k]);
        if (ck < 0x80 || ck > 0xBF) return 0;
    }
    return len;
}

// Copies the UTF-8 sequence at s[i] (not ASCII), or U+FFFD for a malformed
// byte; the index after what it read.
size_t appendSequenceOrReplacement(std::string& out, std::string_view s, size_t i) {
    const size_t len = utf8SequenceAt(s, i);
    if (!len) {
        out.append("\xEF\xBF\xBD");
        // Skips one byte, not the length the lead byte promised, so C3 41 gives U+FFFD and then
        // keeps the 'A'.
        return i + 1;
    }
    out.append(s.data() + i, len);
    return i + len;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t len = utf8SequenceAt(s, i);
        if (!len) return false;
        i += len;
    }
    return true;
}

std::string repairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            out.push_back(s[i++]);
            continue;
        }
        i = appendSequenceOrReplacement(out, s, i);
    }
    return out;
}

void appendString(std::string& out, std::string_view s) {
    out.reserve(out.size() + s.size() + 2);
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII runs are copied in one go.
        size_t j = i;
        while (j < s.size()) {
            const auto c = static_cast<unsigned char>(s[j]);
            // The unsigned cast matters here: with a signed char, bytes from 0x80 up would be
            // negative and pass for control characters.
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++j;
        }
        out.append(s.data() + i, j - i);
        i = j;
        if (i == s.size()) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            i = appendSequenceOrReplacement(out, s, i);
            continue;
        }
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default: fmt::format_to(std::back_inserter(out), "\\u{:04x}", unsigned(c)); break;
        }
        ++i;
    }
    out.push_back('"');
}

void appendFloat(std::string& out, float f) {
    if (!std::isfinite(f)) {
        out.append("null");
        return;
    }
    char buf[32];
    char* end = fmt::format_to(buf, "{}", f);  // shortest round-trip digits of the float
    const std::string_view digits(buf, static_cast<size_t>(end - buf));
    out.append(digits);
    // 1.0f formats as "1", which Prefs::load would store as an int, so getFloat would then return
    // its fallback.
    if (digits.find_first_of(".e") == std::string_view::npos) out.append(".0");
}

void appendInt(std::string& out, std::int64_t v) {
    const fmt::format_int digits(v);
    out.append(digits.data(), digits.size());
}

void appendUnsigned(std::string& out, std::uint64_t v) {
    const fmt::format_int digits(v);
    out.append(digits.data(), digits.size());
}

}  // namespace eng::json
