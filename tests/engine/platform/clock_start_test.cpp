// The run's start date-time ("clock.start"): the forms taken, and what is refused.
#include <gtest/gtest.h>

#include "engine/platform/clock_start.h"

namespace {

using eng::DateTime;
using eng::platform::parseClockStart;

TEST(ClockStart, TakesTheRecordsFormsAndRefusesTheRestWithAShortReason) {
    struct Case {
        const char* text;
        std::optional<DateTime> start;
        bool refused;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {"   ", std::nullopt, false},
        {"2027-01-04 09:30:00", DateTime{2027, 1, 4, 9, 30, 0, 0}, false},
        {"2027 / 1 / 4 23:55:00", DateTime{2027, 1, 4, 23, 55, 0, 0}, false},
        {"2028-02-29T12:00:00", DateTime{2028, 2, 29, 12, 0, 0, 0}, false},
        {"2027-02-29 12:00:00", std::nullopt, true},  // no such day
        {"tomorrow", std::nullopt, true},
        {"1970-01-01 00:00:00", std::nullopt, true},  // before the record's "long ago"
        {"9999-12-31 23:59:59", std::nullopt, true},  // a long run would pass the year texts can carry
        {"2027-01-04 09:30:00\n[error] forged", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const eng::platform::ClockStart got = parseClockStart(c.text);
        EXPECT_EQ(got.start.has_value(), c.start.has_value());
        if (got.start && c.start) {
            EXPECT_EQ(*got.start, *c.start);
        }
        EXPECT_EQ(!got.error.empty(), c.refused);
        EXPECT_LE(got.error.size(), 200u);
        EXPECT_EQ(got.error.find('\n'), std::string::npos) << "one log line";
    }
}

}  // namespace
