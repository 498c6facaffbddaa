// The withdrawal form's address check: the whole text, trimmed, is one address.
#include <string>

#include <gtest/gtest.h>

#include "ui/redeem/email_address.h"
#include "ui/redeem/ui_with_crash_wnd.h"

namespace {

std::string Address(std::size_t chars) {
    // "a...a@example.com" of exactly `chars` characters.
    const std::string domain = "@example.com";
    // The domain takes 12 characters, so Address(254) is 242 letters and the domain. chars must be
    // at least 12, because the unsigned subtraction would wrap below that.
    return std::string(chars - domain.size(), 'a') + domain;
}

struct Case {
    const char* what;
    std::string text;
    bool ok;
};

TEST(EmailAddress, TheWholeTrimmedTextIsOneAddress) {
    // The length limit applies after trimming: 254 characters with three spaces around them make
    // 257 and still pass. The local part has no limit of 64 characters, since 242 letters are
    // accepted. The literal with the byte ff is split in two because the letter a after it would
    // otherwise be read as another hex digit.
    const Case cases[] = {
        {"plain", "player@example.com", true},
        {"dotted local part and subdomain", "first.last@mail.example.co.uk", true},
        {"the pattern's symbols", "a!#$%&'*+/=?^_`{|}~-b@example.com", true},
        {"hyphen inside a label", "x@my-host.example", true},
        {"letters of another script", "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@\xd0\xbf\xd0\xbe\xd1\x87\xd1\x82\xd0\xb0.\xd1\x80\xd1\x84", true},
        {"a combining mark", "e\xcc\x81@example.com", true},
        {"surrounding spaces", "  player@example.com\t\n", true},
        {"no dot after @", "player@localhost", false},
        {"nothing before @", "@example.com", false},
        {"no @", "player.example.com", false},
        {"two @", "a@b@example.com", false},
        {"a trailing dot", "player@example.com.", false},
        {"two dots in a row", "player@example..com", false},
        {"local part starting with a dot", ".player@example.com", false},
        {"local part ending with a dot", "player.@example.com", false},
        {"label ending with a hyphen", "player@example-.com", false},
        {"label starting with a hyphen", "player@-example.com", false},
        {"text before the address", "mail me: player@example.com", false},
        {"text after the address", "player@example.com please", false},
        {"a space inside", "play er@example.com", false},
        {"not UTF-8", "pl\xff" "ayer@example.com", false},
        {"empty", "", false},
        {"only spaces", "   ", false},
        {"254 characters", Address(254), true},
        {"255 characters", Address(255), false},
        {"254 characters and spaces around", "  " + Address(254) + " ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UIWithCrashWnd::isEmail(c.text), c.ok);
        const redeem::EmailMatch m = redeem::CheckEmailAddress(c.text);
        if (!m.ok) {
            // With fewer than 64 characters, the reason cannot carry the whole text of the row
            // with 255.
            EXPECT_LT(std::string(m.reason).size(), 64u) << "a short fixed reason";
        }
    }
}

TEST(EmailAddress, TrimmingKeepsTheAddressItself) {
    // The last three bytes are the ideographic space U+3000 in UTF-8, so trimming must know more
    // than the ASCII spaces.
    EXPECT_EQ(redeem::TrimSpaces(" \t player@example.com \xe3\x80\x80"), "player@example.com");
    EXPECT_EQ(redeem::TrimSpaces("   "), "");
}

TEST(EmailAddress, AHostileInputIsAnsweredAtOnce) {
    // Shapes that make a backtracking matcher of the pattern take exponential or
    // quadratic time: long runs of label characters that never end well.
    const std::string hostile[] = {
        std::string(100000, 'a') + "@" + std::string(100000, 'a'),
        "a@" + std::string(200000, '-'),
        "a@" + [] { std::string s; for (int i = 0; i < 50000; ++i) s += "a."; return s; }() + "-",
        std::string(200000, 'a'),
    };
    for (const std::string& text : hostile) {
        EXPECT_FALSE(UIWithCrashWnd::isEmail(text));
        // These texts are all far above 254 characters, so isEmail could refuse them by length
        // alone. Calling the matcher directly makes the grammar itself face them.
        const redeem::EmailMatch grammar = redeem::MatchEmailGrammar(text);
        // Counting steps keeps the check independent of the machine's speed: the first text has
        // 200001 bytes and may take at most 200001 steps.
        EXPECT_LE(grammar.steps, text.size()) << "each byte read once, never again";
        EXPECT_FALSE(grammar.ok);
    }
}

}  // namespace
