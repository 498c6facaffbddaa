#include <algorithm>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"
#include "ui/redeem/email_address.h"

namespace cmfuzz {

// Any text as a typed payout address.
int emailAddress(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = text(data, size);
    const redeem::EmailMatch grammar = redeem::MatchEmailGrammar(input);
    const redeem::EmailMatch checked = redeem::CheckEmailAddress(input);

    // One pass: no byte is read twice, whatever the text holds.
    CM_FUZZ_CHECK(grammar.steps <= input.size());
    CM_FUZZ_CHECK(checked.steps <= input.size());
    // Reasons are short fixed phrases on one line, never the text itself.
    for (const redeem::EmailMatch* m : {&grammar, &checked}) {
        const std::string_view reason = m->reason;
        CM_FUZZ_CHECK(m->ok == reason.empty());
        CM_FUZZ_CHECK(reason.size() < 64);
        CM_FUZZ_CHECK(reason.find('\n') == std::string_view::npos);
        if (!m->ok) {
            const auto known = redeem::EmailRefusalReasons();
            CM_FUZZ_CHECK(std::find(known.begin(), known.end(), m->reason) != known.end());
        }
    }
    // Trimming is done once and for all; the check is the grammar of the trimmed text.
    const std::string_view trimmed = redeem::TrimSpaces(input);
    CM_FUZZ_CHECK(redeem::TrimSpaces(trimmed) == trimmed);
    const std::size_t chars = static_cast<std::size_t>(
        std::count_if(trimmed.begin(), trimmed.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (chars <= redeem::kMaxEmailChars) CM_FUZZ_CHECK(checked.ok == redeem::MatchEmailGrammar(trimmed).ok);
    else CM_FUZZ_CHECK(!checked.ok);
    // A taken address has one "@", nothing before or after it missing, and no space inside.
    if (grammar.ok) {
        CM_FUZZ_CHECK(std::count(input.begin(), input.end(), '@') == 1);
        const std::size_t at = input.find('@');
        CM_FUZZ_CHECK(at > 0 && at + 1 < input.size());
        CM_FUZZ_CHECK(input.find(' ') == std::string_view::npos);
        CM_FUZZ_CHECK(input.find("..") == std::string_view::npos);
        CM_FUZZ_CHECK(input.substr(at).find('.') != std::string_view::npos);
        CM_FUZZ_CHECK(input.back() != '.' && input.back() != '-');
    }
    return 0;
}

}  // namespace cmfuzz
