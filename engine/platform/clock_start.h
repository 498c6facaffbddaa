// A run's start date-time for the wall clock (the setting "clock.start"):
// empty for the real clock, else a date-time in a form DateTime::parse takes
// ("2027-01-04 09:30:00", "2027 / 1 / 4 9:30:00"), years kFirstYear to
// kLastYear. The text is outside input
// (a settings file, the environment, --set): anything else is refused with a
// short message and the real clock stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/datetime.h"

namespace eng::platform {

inline constexpr int kFirstYear = 1971, kLastYear = 9000;

struct ClockStart {
    std::optional<DateTime> start;  // none: the real clock
    std::string error;              // why the text was refused; empty when taken
};

ClockStart parseClockStart(std::string_view text);

}  // namespace eng::platform
