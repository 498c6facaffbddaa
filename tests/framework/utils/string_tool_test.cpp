/*
 * Checks number-to-text formatting through one table of value, format type and exact expected
 * text, and then the timer function when called directly. Rounding depends on the type: timers
 * drop fractions of a second, while whole numbers, percentages and grouped thousands round halves
 * to even. Values that round to zero lose their minus sign, and types without a format give empty
 * text.
 */
#include "framework/utils/string_tool.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

using VornUtils::StringTool::Format;
using VornUtils::StringTool::ParseTimer;
using VT = VornUtils::StringTool::VALUE_TYPE;

namespace {
struct Case {
    // A double holds the test values beyond int range, from 1e10 up to FLT_MAX and infinity.
    double value;
    VT type;
    const char* expected;
};

// TIMER lets minutes run past 59, so 3725 seconds is 62 * 60 + 5, while TIMER_FULL splits off the
// hour; negative times show as zero. The KMBT suffix is chosen before rounding: 999.6 is below
// 1000 and becomes "1000" without a suffix, and 999999 is below a million and becomes "1000.00K".
// T is the largest suffix, so 5e15 stays at 5000.00T, and negative values get no suffix.
const Case kCases[] = {
    // Whole numbers round halves to even and never read "-0".
    {0, VT::INTEGER, "0"},
    {2.5, VT::INTEGER, "2"},
    {3.5, VT::INTEGER, "4"},
    {-2.5, VT::INTEGER, "-2"},
    {-7.6, VT::INTEGER, "-8"},
    {-0.4, VT::INTEGER, "0"},
    {1e10, VT::INTEGER, "10000000000"},

    {0, VT::FIXED_2, "0.00"},
    {-3.14159, VT::FIXED_2, "-3.14"},
    {2.999, VT::FIXED_2, "3.00"},
    {-0.001, VT::FIXED_2, "0.00"},
    {1234567.891, VT::FIXED_2, "1234567.89"},
    {12.34, VT::FIXED_1, "12.3"},
    {2.96, VT::FIXED_1, "3.0"},
    {-0.04, VT::FIXED_1, "0.0"},

    {3725, VT::TIMER, "62:05"},
    {65, VT::TIMER, "01:05"},
    {59.9, VT::TIMER, "00:59"},
    {600, VT::TIMER, "10:00"},
    {0, VT::TIMER, "00:00"},
    {-0.01, VT::TIMER, "00:00"},
    {3725, VT::TIMER_FULL, "1:02:05"},
    {59.9, VT::TIMER_FULL, "0:00:59"},
    {36000, VT::TIMER_FULL, "10:00:00"},
    {-5, VT::TIMER_FULL, "0:00:00"},

    {0.5, VT::PERCENTAGE, "50%"},
    {0, VT::PERCENTAGE, "0%"},
    {1, VT::PERCENTAGE, "100%"},
    {0.125, VT::PERCENTAGE, "12%"},  // 12.5 -> even
    {0.375, VT::PERCENTAGE, "38%"},  // 37.5 -> even
    {-0.25, VT::PERCENTAGE, "-25%"},
    {-0.004, VT::PERCENTAGE, "0%"},

    {0, VT::KMBT_FIXED2, "0"},
    {999, VT::KMBT_FIXED2, "999"},
    {999.4, VT::KMBT_FIXED2, "999"},
    {999.6, VT::KMBT_FIXED2, "1000"},
    {1000, VT::KMBT_FIXED2, "1.00K"},
    {1500, VT::KMBT_FIXED2, "1.50K"},
    {999999, VT::KMBT_FIXED2, "1000.00K"},
    {1e6, VT::KMBT_FIXED2, "1.00M"},
    {2.5e9, VT::KMBT_FIXED2, "2.50B"},
    {1.23e12, VT::KMBT_FIXED2, "1.23T"},
    {5e15, VT::KMBT_FIXED2, "5000.00T"},
    {static_cast<double>(FLT_MAX), VT::KMBT_FIXED2, "MAX"},
    {std::numeric_limits<double>::infinity(), VT::KMBT_FIXED2, "MAX"},
    {-1500, VT::KMBT_FIXED2, "-1500"},

    {0, VT::THOUSAND_SEPARATOR, "0"},
    {999, VT::THOUSAND_SEPARATOR, "999"},
    {1000, VT::THOUSAND_SEPARATOR, "1,000"},
    {100000, VT::THOUSAND_SEPARATOR, "100,000"},
    {1234567, VT::THOUSAND_SEPARATOR, "1,234,567"},
    {1234.5, VT::THOUSAND_SEPARATOR, "1,234"},
    {-1234567.6, VT::THOUSAND_SEPARATOR, "-1,234,568"},
    {-999, VT::THOUSAND_SEPARATOR, "-999"},
    {1e12, VT::THOUSAND_SEPARATOR, "1,000,000,000,000"},

    {1234, VT::CUSTOMER, ""},
    {1234, static_cast<VT>(42), ""},
};
}  // namespace

TEST(StringTool, FormatEveryType) {
    // The message prints value and type because all the rows share this one assertion.
    for (const Case& c : kCases)
        EXPECT_EQ(Format(c.value, c.type), c.expected)
            << "value " << c.value << ", type " << static_cast<int>(c.type);
}

TEST(StringTool, ParseTimerMatchesTimerFormats) {
    EXPECT_EQ(ParseTimer(3725, true), "1:02:05");
    EXPECT_EQ(ParseTimer(3725, false), "62:05");
    // NaN compares false with everything, so a check for negative input alone would not catch it;
    // it must read as zero.
    EXPECT_EQ(ParseTimer(std::numeric_limits<double>::quiet_NaN(), false), "00:00");
    // Absurd inputs still give text rather than undefined conversions.
    EXPECT_FALSE(ParseTimer(1e300, true).empty());
}
