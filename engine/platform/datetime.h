// Local calendar date and wall-clock time: the game's date-time texts ("2021 / 9 / 5 20:38:16"),
// calendar-day and calendar-minute checks, and time stamps on the local clock.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // Local wall time now, or the pinned time of platform::setClockOverride.
    static DateTime now();

    // "Y / M / D H:MM:SS", e.g. "2021 / 9 / 5 8:03:06"; the same on every locale.
    std::string toText() const;
    // Accepts toText's form, "2021/09/05 20:38:16", "2021-09-05T20:38:16" and "2021-09-05 20:38:16"
    // (optionally with ".mmm"); nullopt for anything else, including impossible dates.
    static std::optional<DateTime> parse(std::string_view text);

    // Milliseconds from 1970-01-01 00:00 to this wall time, both on the local clock: the
    // wall time read as if it were UTC, i.e. Unix time + the local UTC offset. Local wall
    // time is treated as uniform, so a daylight-saving change shifts stamps by its hour.
    std::int64_t localEpochMs() const;
    static DateTime fromLocalEpochMs(std::int64_t ms);
    // Days from 1970-01-01 to this date.
    std::int64_t dayNumber() const;

    DateTime addSeconds(std::int64_t seconds) const;
    DateTime addDays(std::int64_t days) const;

    bool sameDay(const DateTime& other) const;     // same year, month, day
    bool sameMinute(const DateTime& other) const;  // same year, month, day, hour, minute
    bool isValid() const;

    // Fields are declared most significant first, so this is chronological order.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Calendar days from `from` to `to` by local date (to's date minus from's), ignoring the time.
std::int64_t daysBetween(const DateTime& from, const DateTime& to);

namespace platform {
// Pins DateTime::now() (tests); nullopt returns to the real clock.
void setClockOverride(std::optional<DateTime> pinned);
// DateTime::now().localEpochMs(): the game's pacing stamps.
std::int64_t localTimeStampMs();
}  // namespace platform

}  // namespace eng
