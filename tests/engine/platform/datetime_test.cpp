/*
 * Pins down the date-time value used for local wall time: its text form, the forms it parses,
 * calendar arithmetic, ordering and the current time. Expected values are built with at() and
 * compared as whole values, so a stray millisecond fails a test too. The last two tests touch
 * process-wide state, the TZ variable and the clock override, which now() and localTimeStampMs()
 * both follow.
 */
#include "engine/platform/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>

namespace {

using eng::DateTime;

// Parts left out are zero, so at(2021, 9, 5) is midnight at the start of that day.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) { return {y, mo, d, h, mi, s, ms}; }

TEST(DateTime, TextFormHasNoLeadingZerosExceptMinutesAndSeconds) {
    EXPECT_EQ(at(2021, 9, 5, 20, 38, 16).toText(), "2021 / 9 / 5 20:38:16");
    EXPECT_EQ(at(2021, 9, 5, 8, 3, 6).toText(), "2021 / 9 / 5 8:03:06");
    // Milliseconds are cut off, not rounded: 999 ms still prints as second 00.
    EXPECT_EQ(at(2024, 12, 31, 0, 0, 0, 999).toText(), "2024 / 12 / 31 0:00:00");
}

TEST(DateTime, ParsesEveryAcceptedForm) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Fraction digits are read by place value: .5 is 500 ms, .250 is 250 ms, and .123456 loses
    // everything past the third digit. 2000 divides by 400, so it has a February 29.
    const Case cases[] = {
        {"2021 / 9 / 5 20:38:16", at(2021, 9, 5, 20, 38, 16)},
        {"2021 / 9 / 5 8:03:06", at(2021, 9, 5, 8, 3, 6)},
        {"2021/09/05 20:38:16", at(2021, 9, 5, 20, 38, 16)},
        {"2021/9/5 20:38:16", at(2021, 9, 5, 20, 38, 16)},
        {"2021-09-05T20:38:16", at(2021, 9, 5, 20, 38, 16)},
        {"2021-09-05 20:38:16", at(2021, 9, 5, 20, 38, 16)},
        {"2021-09-05T20:38:16.250", at(2021, 9, 5, 20, 38, 16, 250)},
        {"2021-09-05T20:38:16.5", at(2021, 9, 5, 20, 38, 16, 500)},
        {"2021-09-05T20:38:16.123456", at(2021, 9, 5, 20, 38, 16, 123)},
        {"  2024 / 2 / 29 23:59:59 \n", at(2024, 2, 29, 23, 59, 59)},
        {"2000/02/29 00:00:00", at(2000, 2, 29)},
    };
    for (const Case& c : cases) {
        std::optional<DateTime> t = DateTime::parse(c.text);
        // Stops the test here on a failed parse, because the next line dereferences the optional.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.expected) << c.text;
    }
}

TEST(DateTime, RejectsAnythingElse) {
    // The year takes exactly four digits, minutes and seconds exactly two. Hour 24 and second 60
    // are refused rather than carried over. 1900 divides by 100 but not by 400, so it has no
    // February 29.
    const char* cases[] = {
        "",
        "abc",
        "2021",
        "2021/9/5",
        "2021-09-05",
        "2021-09-05T20:38",
        "20:38:16",
        "21/9/5 20:38:16",
        "02021/9/5 20:38:16",
        "2021/9/5T20:38:16",        // T belongs to the dash form
        "2021/09-05 20:38:16",      // mixed separators
        "2021 - 09 - 05 20:38:16",  // the dash form takes no spaces
        "2021-09-05T20:38:16Z",     // not local time
        "2021-09-05T20:38:16+02:00",
        "2021/9/5 20:38:16 extra",
        "2021/9/5 20:38:1",
        "2021/9/5 20:3:16",
        "2021/9/5 20:38:16.",
        "2021/9/5 123:38:16",
        "2021/13/05 20:38:16",
        "2021/0/05 20:38:16",
        "2021/02/29 10:00:00",  // not a leap year
        "1900/02/29 10:00:00",
        "2021/04/31 10:00:00",
        "2021/9/0 10:00:00",
        "2021-09-05T24:00:00",
        "2021-09-05 20:60:00",
        "2021-09-05 20:38:60",
        "2021/-9/5 20:38:16",
    };
    for (const char* text : cases) EXPECT_FALSE(DateTime::parse(text)) << text;
}

TEST(DateTime, WhatTheFormatterWritesParsesBack) {
    // A fixed seed gives the same generator output on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is the start of 2100. Dividing and multiplying by 1000 drops the
        // milliseconds, which toText() does not write: 1234 becomes 1000, and without this step
        // the comparison below would fail.
        const std::int64_t ms = std::uniform_int_distribution<std::int64_t>(0, 4'102'444'800'000)(rng) / 1000 * 1000;
        const DateTime t = DateTime::fromLocalEpochMs(ms);
        std::optional<DateTime> back = DateTime::parse(t.toText());
        ASSERT_TRUE(back) << t.toText();
        ASSERT_EQ(*back, t) << t.toText();
    }
}

TEST(DateTime, DayAndMinuteComparisons) {
    struct Case {
        DateTime a, b;
        bool sameDay, sameMinute;
        std::int64_t days;  // daysBetween(a, b)
    };
    // Days are counted by calendar date, not by elapsed time: 23:59:59 to 00:00:00 is one second
    // but one day. February 28 to March 1 is 1 day in 2021 and 2 in the leap year 2024.
    const Case cases[] = {
        {at(2021, 9, 5, 0, 0, 0), at(2021, 9, 5, 23, 59, 59), true, false, 0},
        {at(2021, 9, 5, 20, 38, 0), at(2021, 9, 5, 20, 38, 59, 999), true, true, 0},
        {at(2021, 9, 5, 20, 38, 59), at(2021, 9, 5, 20, 39, 0), true, false, 0},
        {at(2021, 9, 5, 23, 59, 59), at(2021, 9, 6, 0, 0, 0), false, false, 1},
        {at(2021, 9, 5, 23, 59, 30), at(2021, 9, 6, 23, 59, 30), false, false, 1},  // same clock minute, next day
        {at(2021, 1, 31, 12), at(2021, 2, 1, 12), false, false, 1},
        {at(2021, 2, 28), at(2021, 3, 1), false, false, 1},
        {at(2024, 2, 28), at(2024, 3, 1), false, false, 2},
        {at(2021, 12, 31, 23, 59), at(2022, 1, 1, 0, 0), false, false, 1},
        {at(2021, 9, 5, 20, 38), at(2021, 10, 5, 20, 38), false, false, 30},  // same day of another month
        {at(2022, 9, 5, 20, 38), at(2021, 9, 5, 20, 38), false, false, -365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toText() + " vs " + c.b.toText());
        EXPECT_EQ(c.a.sameDay(c.b), c.sameDay);
        EXPECT_EQ(c.a.sameMinute(c.b), c.sameMinute);
        EXPECT_EQ(c.b.sameMinute(c.a), c.sameMinute);
        EXPECT_EQ(eng::daysBetween(c.a, c.b), c.days);
        // Swapping the arguments must only flip the sign.
        EXPECT_EQ(eng::daysBetween(c.b, c.a), -c.days);
    }
}

TEST(DateTime, LocalEpochMillisecondsReadTheWallTimeAsUtc) {
    EXPECT_EQ(at(1970, 1, 1).localEpochMs(), 0);
    // September 5, 2021 is day 18875, or 1,630,800,000 s; 20:38:16 adds 74,296 s and the last part
    // 500 ms.
    EXPECT_EQ(at(2021, 9, 5, 20, 38, 16, 500).localEpochMs(), 1'630'874'296'500);
    EXPECT_EQ(DateTime::fromLocalEpochMs(1'630'874'296'500), at(2021, 9, 5, 20, 38, 16, 500));
    // Negative values must round down to the previous day. Division that truncates toward zero
    // would give day 0 with a negative time.
    EXPECT_EQ(DateTime::fromLocalEpochMs(-1), at(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(at(1970, 1, 2).dayNumber(), 1);
}

TEST(DateTime, AddingCrossesMonthAndYearEnds) {
    // 30 of the 45 seconds reach midnight, and the other 15 fall in February.
    EXPECT_EQ(at(2021, 1, 31, 23, 59, 30).addSeconds(45), at(2021, 2, 1, 0, 0, 15));
    EXPECT_EQ(at(2024, 3, 1, 10).addDays(-1), at(2024, 2, 29, 10));
    EXPECT_EQ(at(2023, 3, 1, 10).addDays(-1), at(2023, 2, 28, 10));
    EXPECT_EQ(at(2021, 12, 31, 12, 0, 0, 250).addDays(1), at(2022, 1, 1, 12, 0, 0, 250));
    EXPECT_EQ(at(2022, 1, 1).addSeconds(-1), at(2021, 12, 31, 23, 59, 59));
    // 1461 days are four years here because the span includes February 29, 2024.
    EXPECT_EQ(at(2021, 9, 5).addDays(365 * 4 + 1), at(2025, 9, 5));
}

TEST(DateTime, OrderingIsChronological) {
    // The larger time of day must not outweigh the earlier date.
    EXPECT_LT(at(2021, 9, 5, 23, 59, 59, 999), at(2021, 9, 6));
    EXPECT_LT(at(2021, 9, 5, 8), at(2021, 9, 5, 20));
    EXPECT_GT(at(2022, 1, 1), at(2021, 12, 31, 23));
}

TEST(DateTime, NowIsLocalTimeAndTheStampCarriesTheUtcOffset) {
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC, no daylight saving
    // Makes the C library pick up the new TZ. The sign follows POSIX, where the offset is what is
    // added to local time to reach UTC, so east is negative.
    tzset();
    const auto unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::int64_t stamp = eng::platform::localTimeStampMs();
    // The stamp should lead Unix time by 10,800,000 ms; the tolerance covers the time that passes
    // between the two clock reads.
    EXPECT_NEAR(static_cast<double>(stamp - unixMs), 3 * 3600 * 1000.0, 1000.0);
    const DateTime now = DateTime::now();
    EXPECT_TRUE(now.isValid());
    EXPECT_NEAR(static_cast<double>(now.localEpochMs()), static_cast<double>(stamp), 1000.0);
}

TEST(DateTime, ClockOverridePinsNow) {
    const DateTime pinned = at(2021, 9, 5, 23, 59, 59);
    eng::platform::setClockOverride(pinned);
    EXPECT_EQ(DateTime::now(), pinned);
    EXPECT_EQ(eng::platform::localTimeStampMs(), pinned.localEpochMs());
    // The override would otherwise stay in force for later tests in the same process.
    eng::platform::setClockOverride(std::nullopt);
    EXPECT_GT(DateTime::now().year, 2021);
}

}  // namespace
