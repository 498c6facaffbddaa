/*
 * Checks the conversion between hex text and float colours in both directions. Parsing is compared
 * channel by channel, while formatting is compared as exact upper-case RRGGBBAA text. The last
 * formatting check joins the two, feeding parsed colours back through ToHex.
 */
#include "framework/utils/color_extend.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace CE = VornUtils::ColorExtend;

namespace {
void expectColor(eng::Color got, eng::Color want, const char* text) {
    EXPECT_FLOAT_EQ(got.r, want.r) << text;
    EXPECT_FLOAT_EQ(got.g, want.g) << text;
    EXPECT_FLOAT_EQ(got.b, want.b) << text;
    EXPECT_FLOAT_EQ(got.a, want.a) << text;
}
}  // namespace

TEST(ColorExtend, FromHexPadsWithOpaque) {
    struct Case {
        const char* text;
        eng::Color expected;
    };
    // Each pair of digits is one channel divided by 255, so 80 gives 128 / 255. Channels the text
    // does not reach stay at 1, which is why "80" sets red alone.
    const Case cases[] = {
        {"FF0000", {1, 0, 0, 1}},
        {"00FF0080", {0, 1, 0, 128 / 255.0f}},
        {"#0000ff", {0, 0, 1, 1}},
        {"", {1, 1, 1, 1}},
        {"80", {128 / 255.0f, 1, 1, 1}},
    };
    for (const Case& c : cases) expectColor(CE::FromHex(c.text), c.expected, c.text);
}

TEST(ColorExtend, FromHexRejectsBadText) {
    eng::log::clearCaptured();
    // One bad digit rejects the whole text: the valid 0000 after GG is not used, and white is
    // returned.
    expectColor(CE::FromHex("GG0000"), eng::Color::white(), "GG0000");
    EXPECT_TRUE(eng::log::contains("GG0000", eng::log::Level::Warning));
}

TEST(ColorExtend, ToHex) {
    EXPECT_EQ(CE::ToHex(eng::Color::white()), "FFFFFFFF");
    EXPECT_EQ(CE::ToHex(eng::Color::clear()), "00000000");
    EXPECT_EQ(CE::ToHex({0.5f, 0, 0, 1}), "800000FF");  // 127.5 -> even
    EXPECT_EQ(CE::ToHex({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000FF");  // out of range stays two digits
    // Bytes around the middle, such as 7F, 80 and 81, would drift by one if ToHex cut off the
    // fraction left by dividing by 255.
    for (const char* hex : {"12AB34CD", "00000000", "7F80817E"}) EXPECT_EQ(CE::ToHex(CE::FromHex(hex)), hex);
}
