/*
 * Copies a bounded, printable piece of outside text, walking it one UTF-8 sequence at a time;
 * sequenceLength() validates each.
 */
#include "engine/base/text_excerpt.h"

namespace eng {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // Bounds for the second byte, narrowed below to refuse overlong forms, surrogates and code
    // points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string excerpt(std::string_view s, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t n = sequenceLength(s, i);
        // A bad byte is skipped alone, so decoding resumes at the next one.
        const std::size_t shown = n == 0 ? 1 : n;
        // The dots come on top of maxBytes: "aéb" with a limit of 2 gives "a...", as é needs two
        // bytes.
        if (out.size() + shown > maxBytes) break;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (n == 0 || c < 0x20 || c == 0x7F) out.push_back('?');
        else out.append(s.substr(i, n));
        i += shown;
    }
    if (i < s.size()) out += "...";
    return out;
}

}  // namespace eng
