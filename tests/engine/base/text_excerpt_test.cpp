/*
 * Runs a table of inputs through eng::excerpt and compares the exact bytes; the limit counts bytes
 * kept without the added mark, so 100 letters at limit 8 give 8 letters plus three dots.
 */
#include "engine/base/text_excerpt.h"

#include <gtest/gtest.h>

namespace {

TEST(Excerpt, QuotesOutsideTextShortOnOneLineAndAsUtf8) {
    struct Case {
        const char* name;
        std::string in;
        std::size_t max;
        std::string out;
    };
    // With limit 6 the second three-byte character would end at byte 8, so the cut moves back to
    // byte 5.
    const Case cases[] = {
        {"short text as it is", "level_1", 40, "level_1"},
        {"cut with a mark", std::string(100, 'k'), 8, "kkkkkkkk..."},
        {"line breaks and NUL become '?'", std::string("a\nb\r\0c", 6), 40, "a?b??c"},
        {"never half a character", "ab\xE4\xBD\xA0\xE5\xA5\xBD", 6, "ab\xE4\xBD\xA0..."},
        {"a stray byte is '?'", "caf\xE9!", 40, "caf?!"},
        {"a surrogate written as UTF-8 is not a character", "x\xED\xA0\x80y", 40, "x???y"},
        {"a sequence cut by the end of the text", "ok\xE4\xBD", 40, "ok??"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::excerpt(c.in, c.max), c.out) << c.name;
}

}  // namespace
