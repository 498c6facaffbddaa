// The payout address check of the withdrawal form, in one pass over the text.
//
// An address is a local part of atoms joined by single dots (an atom is word
// characters and !#$%&'*+/=?^_`{|}~-), "@", then two or more domain labels
// joined by single dots (a label is word characters with hyphens inside,
// never at its ends). Word characters are letters of any script, marks,
// decimal digits and connector punctuation ("_"), read from UTF-8; text that
// is not UTF-8 is refused. The whole text must be one address: words around
// it are refused. Surrounding white space is trimmed first, and the trimmed
// address is the one kept.
//
//   if (redeem::IsEmailAddress(typed)) save(redeem::TrimSpaces(typed));
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace redeem {

// The longest address taken, in characters (after trimming).
inline constexpr std::size_t kMaxEmailChars = 254;

struct EmailMatch {
    bool ok = false;
    // Why it was refused: a fixed phrase that never quotes the text; empty when ok.
    const char* reason = "";
    // Bytes looked at: at most the text's length, whatever it holds.
    std::size_t steps = 0;
};

// The grammar alone, with no length cap: the whole of `text` must match.
EmailMatch MatchEmailGrammar(std::string_view text);

// Trimmed, at most kMaxEmailChars characters, and the grammar.
EmailMatch CheckEmailAddress(std::string_view text);
inline bool IsEmailAddress(std::string_view text) { return CheckEmailAddress(text).ok; }

// `text` without white space at either end.
std::string_view TrimSpaces(std::string_view text);

// Every reason a refusal can give.
std::span<const char* const> EmailRefusalReasons();

// A word character as the address grammar counts it.
bool IsWordChar(char32_t c);

}  // namespace redeem
