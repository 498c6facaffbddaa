#include <string>

#include "engine/platform/clock_start.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/targets.h"

namespace cmfuzz {

int clockStart(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = text(data, size);
    const eng::platform::ClockStart got = eng::platform::parseClockStart(input);
    // Either a start or a reason, never both.
    CM_FUZZ_CHECK(!(got.start && !got.error.empty()));
    if (got.start) {
        // A start taken is a real date-time, and its own text reads back as the same one.
        CM_FUZZ_CHECK(got.start->isValid());
        const eng::platform::ClockStart again = eng::platform::parseClockStart(got.start->toText());
        CM_FUZZ_CHECK(again.start && again.start->year == got.start->year && again.start->month == got.start->month &&
                      again.start->day == got.start->day && again.start->hour == got.start->hour &&
                      again.start->minute == got.start->minute && again.start->second == got.start->second);
        // A long run later its date-times still read back from the record's text.
        const eng::DateTime later = got.start->addDays(366);
        CM_FUZZ_CHECK(eng::DateTime::parse(later.toText()).has_value());
    }
    // The reason reaches the log: short, on one line, quoting the input only as an excerpt.
    CM_FUZZ_CHECK(got.error.size() <= 200);
    CM_FUZZ_CHECK(got.error.find('\n') == std::string::npos && got.error.find('\r') == std::string::npos);
    return 0;
}

}  // namespace cmfuzz
