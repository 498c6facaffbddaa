#include "engine/platform/clock_start.h"

#include <fmt/format.h>

#include "engine/base/text_excerpt.h"

namespace eng::platform {

ClockStart parseClockStart(std::string_view text) {
    ClockStart out;
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return out;
    // The run's date-times are written into the record and read back: a year
    // the record's texts cannot carry after a long run is refused.
    if (std::optional<DateTime> t = DateTime::parse(text); t && t->isValid() && t->year >= kFirstYear && t->year <= kLastYear) {
        out.start = t;
        return out;
    }
    out.error = fmt::format("clock.start \"{}\" is not a date-time from year {} to {} such as \"2027-01-04 09:30:00\"; "
                            "the real clock is used",
                            excerpt(text), kFirstYear, kLastYear);
    return out;
}

}  // namespace eng::platform
