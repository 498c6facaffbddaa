/*
 * Tests the two functions that append a string or a float to a buffer as a JSON literal.
 */
#include "engine/platform/json_text.h"

#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(JsonText, StringsAreEscapedAndInvalidUtf8Replaced) {
    struct Case {
        std::string in;
        std::string out;  // the literal written, quotes included
    };
    // The replacement character U+FFFD. Each offending byte yields one, so the three-byte
    // surrogate gives three.
    const std::string bad = "\xEF\xBF\xBD";
    // The control-character case passes its length explicitly, or the string would end at the zero
    // byte.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f", "\"\x7f\""},
        {"é中😀", "\"é中😀\""},                       // 2, 3 and 4 byte sequences kept
        {"\xC0\xAF", "\"" + bad + bad + "\""},          // overlong
        {"\xED\xA0\x80", "\"" + bad + bad + bad + "\""},  // surrogate
        {"\xF4\x90\x80\x80", "\"" + bad + bad + bad + bad + "\""},  // past U+10FFFF
        {"a\xE4\xB8", "\"a" + bad + bad + "\""},        // cut short
        {"\xFFok", "\"" + bad + "ok\""},
    };
    for (const Case& c : cases) {
        std::string out;
        eng::json::appendString(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
        // Whatever is written is valid JSON.
        std::string err;
        // The literal is made the value of a key because the parser is given a whole object.
        EXPECT_TRUE(eng::json::parseObject("{\"k\":" + out + "}", err)) << err;
    }
}

TEST(JsonText, FloatsAlwaysReadAsFloats) {
    // Whole numbers get ".0" so they do not read back as integers. 1e+16 needs none, as the
    // exponent already marks it as a float.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},       {-0.0f, "-0.0"},       {1.0f, "1.0"},     {16777216.0f, "16777216.0"},
        {1e10f, "10000000000.0"}, {1e16f, "1e+16"}, {0.1f, "0.1"},     {1e-7f, "1e-07"},
        {std::numeric_limits<float>::quiet_NaN(), "null"}, {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        eng::json::appendFloat(out, value);
        EXPECT_EQ(out, text);
    }
}

}  // namespace
