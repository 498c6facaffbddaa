/*
 * Decides whether text is an acceptable e-mail address and, if not, which fixed phrase tells why.
 * CheckEmailAddress trims spaces, tests the length and hands the rest to MatchEmailGrammar, which
 * walks it once, character by character, with a small state machine. Decode turns UTF-8 into code
 * points for both the trimming and the matching, and malformed bytes end the scan with a refusal.
 */
#include "ui/redeem/email_address.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace redeem {
namespace {

struct Range {
    char32_t first, last;
};
// The lookup in IsWordChar is a binary search, so these ranges must stay in ascending order and
// must not overlap.
constexpr Range kWordRanges[] = {
#include "ui/redeem/word_chars.inc"
};

// Above 0x10FFFF, the highest code point, so it cannot be mistaken for a decoded character.
constexpr char32_t kBad = 0xFFFFFFFF;

// Why an address is refused: fixed phrases, never the text.
constexpr const char* kBadDomainChar = "a character a domain cannot hold";
constexpr const char* kBadChar = "a character an address cannot hold";
constexpr const char* kBadLabelStart = "a domain label that does not start with a letter or digit";
constexpr const char* kTrailingDot = "a dot at the end";
constexpr const char* kMisplacedDot = "a dot out of place before '@'";
constexpr const char* kTrailingHyphen = "a hyphen at the end";
constexpr const char* kEmpty = "empty";
constexpr const char* kTooLong = "longer than 254 characters";
constexpr const char* kNoAt = "no '@'";
constexpr const char* kNoDomainDot = "no dot after '@'";
constexpr const char* kNotUtf8 = "not UTF-8 text";
constexpr const char* kNothingAfterAt = "nothing after '@'";
// EmailRefusalReasons hands out this list, so a new phrase has to be added here as well.
constexpr const char* kReasons[] = {kBadDomainChar, kBadChar, kBadLabelStart, kTrailingDot, kMisplacedDot, kTrailingHyphen, kEmpty, kTooLong, kNoAt, kNoDomainDot, kNotUtf8, kNothingAfterAt};

// The code point at text[i] (advancing i), or kBad for a malformed sequence.
char32_t Decode(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int more = 0;
    char32_t c = 0, least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        more = 1, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        more = 2, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        more = 3, c = b0 & 0x07, least = 0x10000;
    } else {
        return kBad;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= text.size()) return kBad;
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return kBad;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    // least is the smallest value that needs this many bytes. The pair C0 AF decodes to 0x2F,
    // below 0x80, and is refused as an overlong form; surrogates and values past the end of
    // Unicode are refused too.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kBad;
    return c;
}

bool IsAtomSymbol(char32_t c) {
    constexpr std::string_view kSymbols = "!#$%&'*+/=?^_`{|}~-";
    // The range test comes first because the cast keeps just the low byte: 0x121 would otherwise
    // pass as '!'.
    return c < 0x80 && kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

EmailMatch Refuse(const char* why, std::size_t steps) { return {false, why, steps}; }

}  // namespace

std::span<const char* const> EmailRefusalReasons() { return kReasons; }

bool IsWordChar(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const Range* end = std::end(kWordRanges);
    // Finds the first range that starts after c; the one before it is the only range that can hold
    // c, and there is none when the search stops at the beginning.
    const Range* r = std::upper_bound(std::begin(kWordRanges), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    return r != std::begin(kWordRanges) && c <= std::prev(r)->last;
}

// Each character sets the next state or ends the scan. "a.b@c-d.ef" passes two atoms, counts label
// c-d at its first character and ef as the second, and ends inside a word with labels at 2:
// accepted, with steps 10.
EmailMatch MatchEmailGrammar(std::string_view text) {
    // Where the scan stands: in the local part (after a dot or at the start,
    // or inside an atom), or in the domain (at a label's start, inside it, or
    // after a hyphen, which cannot end a label).
    enum class At { LocalStart, LocalAtom, LabelStart, LabelWord, LabelHyphen };
    At at = At::LocalStart;
    int labels = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = Decode(text, i);
        if (c == kBad) return Refuse(kNotUtf8, i);
        const bool word = IsWordChar(c);
        switch (at) {
            case At::LocalStart:
                if (!word && !IsAtomSymbol(c)) return Refuse(c == '.' ? kMisplacedDot : kBadChar, i);
                at = At::LocalAtom;
                break;
            case At::LocalAtom:
                if (c == '.') at = At::LocalStart;
                else if (c == '@') at = At::LabelStart;
                else if (!word && !IsAtomSymbol(c)) return Refuse(kBadChar, i);
                break;
            case At::LabelStart:
                if (!word) return Refuse(kBadLabelStart, i);
                ++labels;
                at = At::LabelWord;
                break;
            case At::LabelWord:
            case At::LabelHyphen:
                // A dot is taken just after a word character, so "a@b-.c" is refused at its dot.
                if (word) at = At::LabelWord;
                else if (c == '-') at = At::LabelHyphen;
                else if (c == '.' && at == At::LabelWord) at = At::LabelStart;
                else return Refuse(kBadDomainChar, i);
                break;
        }
    }
    // The input ran out, and the state it stopped in names what was missing. "a@" stops at a label
    // start with labels 0, "a@b." with labels 1.
    switch (at) {
        case At::LocalStart:
            return Refuse(text.empty() ? kEmpty : kMisplacedDot, i);
        case At::LocalAtom:
            return Refuse(kNoAt, i);
        case At::LabelStart:
            return Refuse(labels == 0 ? kNothingAfterAt : kTrailingDot, i);
        case At::LabelHyphen:
            return Refuse(kTrailingHyphen, i);
        case At::LabelWord:
            break;
    }
    if (labels < 2) return Refuse(kNoDomainDot, i);
    return {true, "", i};
}

std::string_view TrimSpaces(std::string_view text) {
    // From the front: whole characters while they are spaces.
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t next = from;
        const char32_t c = Decode(text, next);
        if (c == kBad || !IsSpace(c)) break;
        from = next;
    }
    // From the back: step over continuation bytes to each character's start.
    std::size_t to = text.size();
    while (to > from) {
        std::size_t start = to - 1;
        while (start > from && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && to - start < 4) --start;
        std::size_t next = start;
        const char32_t c = Decode(text, next);
        // When next differs from to, the bytes do not form one character ending exactly at to, so
        // trimming stops and the malformed tail is left for the grammar to refuse.
        if (c == kBad || next != to || !IsSpace(c)) break;
        to = start;
    }
    return text.substr(from, to - from);
}

EmailMatch CheckEmailAddress(std::string_view text) {
    const std::string_view address = TrimSpaces(text);
    // A character is at most four bytes: longer text is refused unread.
    if (address.size() > kMaxEmailChars * 4) return Refuse(kTooLong, 0);
    // Counts characters by skipping continuation bytes, so a two-byte letter counts once.
    std::size_t chars = 0;
    for (unsigned char b : address)
        if ((b & 0xC0) != 0x80) ++chars;
    if (chars > kMaxEmailChars) return Refuse(kTooLong, address.size());
    return MatchEmailGrammar(address);
}

}  // namespace redeem
