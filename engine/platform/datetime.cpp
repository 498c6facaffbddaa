/*
 * Converts between calendar fields, text and a millisecond count on the local clock, and reads the
 * current time. now() and localTimeStampMs() ask pinnedNow() first and read the system clock only
 * when nothing is pinned. parse() walks the text with a Reader and finishes with isValid().
 * addSeconds() and addDays() go through localEpochMs() and back, so carrying into the next month
 * or year needs no code of its own.
 */
#include "engine/platform/datetime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <mutex>

namespace eng {
namespace {

namespace chr = std::chrono;

constexpr std::int64_t kMsPerDay = 86'400'000;

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}
std::optional<DateTime>& clockOverride() {
    static std::optional<DateTime> pinned;
    return pinned;
}

// Returns a copy taken under the lock, so callers can use it without holding the mutex.
std::optional<DateTime> pinnedNow() {
    std::lock_guard lock(clockMutex());
    return clockOverride();
}

// Reads the real clock as local wall time.
void realNow(std::tm& local, long& nanoseconds) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    localtime_r(&ts.tv_sec, &local);
    nanoseconds = ts.tv_nsec;
}

// Checks nothing: an impossible date such as 2021 / 2 / 30 is built as it stands, and ok() in
// isValid() finds it.
chr::year_month_day dateOf(const DateTime& t) {
    return chr::year{t.year} / chr::month{static_cast<unsigned>(t.month)} / chr::day{static_cast<unsigned>(t.day)};
}

// A small cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool done() const { return i_ == s_.size(); }
    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    int spaces() {
        int n = 0;
        while (eat(' ')) ++n;
        return n;
    }
    // The cursor stays past the digits even on failure, so callers must give up rather than try
    // another form. With limits 1 and 2, "9" and "12" are read, while "123" fails on its third
    // digit; out changes only on success.
    bool number(int minDigits, int maxDigits, int& out) {
        int n = 0;
        int value = 0;
        while (n < maxDigits && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            value = value * 10 + (s_[i_] - '0');
            ++i_;
            ++n;
        }
        // More digits than allowed is a different form, not a longer number.
        if (n < minDigits || (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')) return false;
        out = value;
        return true;
    }
    // Milliseconds from a fraction of 1..9 digits (".5" is 500 ms).
    bool fraction(int& ms) {
        int digits = 0;
        int value = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            // Digits after the third are consumed but dropped, not rounded, so "1239" gives 123.
            if (digits < 3) value = value * 10 + (s_[i_] - '0');
            ++i_;
            ++digits;
        }
        if (digits == 0 || digits > 9) return false;
        // Pads short fractions to three digits: "5" goes from 5 to 50 to 500.
        for (int d = digits; d < 3; ++d) value *= 10;
        ms = value;
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

DateTime DateTime::now() {
    if (std::optional<DateTime> pinned = pinnedNow()) return *pinned;
    std::tm local{};
    long ns = 0;
    realNow(local, ns);
    // A leap second (tm_sec 60) reads as 59 so the result stays a valid time.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min,         std::min(local.tm_sec, 59), static_cast<int>(ns / 1'000'000)};
}

std::string DateTime::toText() const {
    return fmt::format("{} / {} / {} {}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Reader r(trim(text));
    DateTime t;
    if (!r.number(4, 4, t.year)) return std::nullopt;
    // Slashes may carry spaces around them ("2021 / 9 / 5"); the ISO dash form may not.
    const int spaceBefore = r.spaces();
    char sep = 0;
    // The first separator fixes the form for the rest of the date, so a mix such as "2021-9/5"
    // fails at the second one.
    if (r.eat('/'))
        sep = '/';
    else if (spaceBefore == 0 && r.eat('-'))
        sep = '-';
    else
        return std::nullopt;
    auto separator = [&] {
        if (sep == '-') return r.eat('-');
        r.spaces();
        bool ok = r.eat('/');
        r.spaces();
        return ok;
    };
    if (sep == '/') r.spaces();
    if (!r.number(1, 2, t.month) || !separator() || !r.number(1, 2, t.day)) return std::nullopt;
    // 'T' counts only in the dash form; otherwise at least one space must part the date from the
    // time.
    if (!(sep == '-' && r.eat('T')) && r.spaces() == 0) return std::nullopt;
    if (!r.number(1, 2, t.hour) || !r.eat(':') || !r.number(2, 2, t.minute) || !r.eat(':') ||
        !r.number(2, 2, t.second))
        return std::nullopt;
    if (r.eat('.') && !r.fraction(t.millisecond)) return std::nullopt;
    // Rejects trailing text, then values that fit the digit counts but not the calendar or clock,
    // such as day 30 of February or hour 24.
    if (!r.done() || !t.isValid()) return std::nullopt;
    return t;
}

bool DateTime::isValid() const {
    return dateOf(*this).ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::int64_t DateTime::dayNumber() const {
    // 1970-01-02 gives 1 and 1969-12-31 gives -1.
    return chr::sys_days(dateOf(*this)).time_since_epoch().count();
}

std::int64_t DateTime::localEpochMs() const {
    // 1970-01-02 01:00:00.500 gives 86,400,000 + 3,600,000 + 500 = 90,000,500. The LL factors keep
    // the arithmetic in 64 bits.
    return dayNumber() * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

DateTime DateTime::fromLocalEpochMs(std::int64_t ms) {
    const chr::milliseconds total(ms);
    // Rounding down keeps the time of day non-negative before 1970: -1 ms falls on day -1 with
    // 86,399,999 ms left, which is 23:59:59.999.
    const auto days = chr::floor<chr::days>(total);
    const chr::year_month_day date{chr::sys_days(days)};
    const chr::hh_mm_ss clock(total - days);
    return DateTime{int(date.year()),
                    static_cast<int>(unsigned(date.month())),
                    static_cast<int>(unsigned(date.day())),
                    static_cast<int>(clock.hours().count()),
                    static_cast<int>(clock.minutes().count()),
                    static_cast<int>(clock.seconds().count()),
                    static_cast<int>(clock.subseconds().count())};
}

DateTime DateTime::addSeconds(std::int64_t seconds) const { return fromLocalEpochMs(localEpochMs() + seconds * 1000); }

// Each day is a flat 24 hours on this clock, so the time of day is kept: January 31 at 08:00 plus
// one day is February 1 at 08:00.
DateTime DateTime::addDays(std::int64_t days) const { return fromLocalEpochMs(localEpochMs() + days * kMsPerDay); }

bool DateTime::sameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }

bool DateTime::sameMinute(const DateTime& o) const { return sameDay(o) && hour == o.hour && minute == o.minute; }

// From 23:59 to 00:01 the next day is 1, though only two minutes passed; the result is negative
// when to is the earlier date.
std::int64_t daysBetween(const DateTime& from, const DateTime& to) { return to.dayNumber() - from.dayNumber(); }

namespace platform {

void setClockOverride(std::optional<DateTime> pinned) {
    std::lock_guard lock(clockMutex());
    clockOverride() = pinned;
}

std::int64_t localTimeStampMs() {
    if (std::optional<DateTime> pinned = pinnedNow()) return pinned->localEpochMs();
    std::tm local{};
    long ns = 0;
    realNow(local, ns);
    // Milliseconds stay 0 here and are added to the sum below, so a fraction that rounds up to
    // 1000 carries into the next second.
    const DateTime wall{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, 0};
    // Rounded to the nearest millisecond.
    return wall.localEpochMs() + (ns + 500'000) / 1'000'000;
}

}  // namespace platform
}  // namespace eng
